program StringDemo;

{$mode objfpc}{$H+}

uses
  SysUtils, Classes, StringHelpers;

var
  Parts: TStringList;
begin
  WriteLn(PadLeftStr('42', 6, '0'));              // 000042
  WriteLn(StartsWithText('Mintpage', 'mint'));    // TRUE
  WriteLn(CountOccurrences('a,b,,c', ','));       // 3

  Parts := TStringList.Create;
  try
    Parts.Add('red');
    Parts.Add('green');
    Parts.Add('blue');
    WriteLn(JoinStrings(Parts, ' | '));           // red | green | blue
  finally
    Parts.Free;
  end;
end.
