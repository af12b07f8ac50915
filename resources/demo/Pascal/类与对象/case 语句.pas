program CaseDemo;

{$mode objfpc}{$H+}

type
  TTokenKind = (tkNumber, tkIdent, tkSymbol, tkSpace, tkOther);

function Classify(C: Char): TTokenKind;
begin
  case C of
    '0'..'9':
      Result := tkNumber;
    'A'..'Z', 'a'..'z', '_':
      Result := tkIdent;
    '+', '-', '*', '/', '=', '<', '>':
      Result := tkSymbol;
    #9, #10, #13, ' ':
      Result := tkSpace;
  else
    Result := tkOther;
  end;
end;

function KindName(K: TTokenKind): string;
begin
  case K of
    tkNumber: Result := '数字';
    tkIdent:  Result := '标识符';
    tkSymbol: Result := '符号';
    tkSpace:  Result := '空白';
  else
    Result := '其他';
  end;
end;

// Free Pascal 的 case 也可以用于字符串
function MethodCode(const Method: string): Integer;
begin
  case Method of
    'GET':          Result := 1;
    'POST':         Result := 2;
    'PUT', 'PATCH': Result := 3;
  else
    Result := 0;
  end;
end;

var
  C: Char;
begin
  for C in 'x1 + 42' do
    WriteLn('''', C, ''' -> ', KindName(Classify(C)));
  WriteLn(MethodCode('PATCH'));   // 3
end.
