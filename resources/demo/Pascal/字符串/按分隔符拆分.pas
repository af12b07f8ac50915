// 按分隔符拆分字符串：连续的分隔符得到空项，空串得到一个空项
procedure SplitText(const S: string; Delimiter: Char; Dest: TStrings);
var
  Start, I: Integer;
begin
  Dest.Clear;
  Start := 1;
  for I := 1 to Length(S) do
    if S[I] = Delimiter then
    begin
      Dest.Add(Copy(S, Start, I - Start));
      Start := I + 1;
    end;
  Dest.Add(Copy(S, Start, Length(S) - Start + 1));
end;

// 另一种写法：TStringList 自带的拆分。
// 不设 StrictDelimiter 时空格也会被当成分隔符；带引号的项会去掉引号。
procedure SplitWithStringList;
var
  List: TStringList;
begin
  List := TStringList.Create;
  try
    List.StrictDelimiter := True;
    List.Delimiter := ';';
    List.DelimitedText := 'a;b c;;"d"';
    WriteLn(List.Count);          // 4：a / b c / (空) / d
  finally
    List.Free;
  end;
end;
