unit GenericStack;

{$mode delphi}{$H+}

interface

uses
  SysUtils;

type
  EStackEmpty = class(Exception);

  { 基于动态数组的简单栈，容量不够时翻倍 }
  TStack<T> = class
  private
    FItems: array of T;
    FCount: Integer;
  public
    {$region '公开接口'}
    procedure Push(const Item: T);
    function Pop: T;
    function Peek: T;
    property Count: Integer read FCount;
    {$endregion}
  end;

implementation

{$region '入栈、出栈'}
procedure TStack<T>.Push(const Item: T);
begin
  if FCount = Length(FItems) then
    SetLength(FItems, 2 * FCount + 4);
  FItems[FCount] := Item;
  Inc(FCount);
end;

function TStack<T>.Pop: T;
begin
  if FCount = 0 then
    raise EStackEmpty.Create('栈为空');
  Dec(FCount);
  Result := FItems[FCount];
  FItems[FCount] := Default(T);   // 释放托管类型（字符串、接口）的引用
end;
{$endregion}

function TStack<T>.Peek: T;
begin
  if FCount = 0 then
    raise EStackEmpty.Create('栈为空');
  Result := FItems[FCount - 1];
end;

end.
