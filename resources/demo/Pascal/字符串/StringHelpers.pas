unit StringHelpers;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, StrUtils, Classes;

function PadLeftStr(const S: string; Width: Integer; Fill: Char = ' '): string;
function StartsWithText(const S, Prefix: string): Boolean;
function CountOccurrences(const S, Sub: string): Integer;
function JoinStrings(List: TStrings; const Sep: string): string;

implementation

function PadLeftStr(const S: string; Width: Integer; Fill: Char): string;
begin
  if Length(S) >= Width then
    Result := S
  else
    Result := StringOfChar(Fill, Width - Length(S)) + S;
end;

function StartsWithText(const S, Prefix: string): Boolean;
begin
  Result := SameText(Copy(S, 1, Length(Prefix)), Prefix);
end;

function CountOccurrences(const S, Sub: string): Integer;
var
  P: Integer;
begin
  Result := 0;
  if Sub = '' then
    Exit;
  P := PosEx(Sub, S, 1);
  while P > 0 do
  begin
    Inc(Result);
    P := PosEx(Sub, S, P + Length(Sub));
  end;
end;

function JoinStrings(List: TStrings; const Sep: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to List.Count - 1 do
  begin
    if I > 0 then
      Result := Result + Sep;
    Result := Result + List[I];
  end;
end;

end.
