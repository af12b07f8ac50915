uses
  SysUtils, Classes;

// 追加一行带时间的日志；文件不存在时创建
procedure AppendLog(const FileName, Line: string);
var
  FS: TFileStream;
  Data: string;
begin
  if FileExists(FileName) then
    FS := TFileStream.Create(FileName, fmOpenReadWrite or fmShareDenyWrite)
  else
    FS := TFileStream.Create(FileName, fmCreate);
  try
    FS.Seek(0, soEnd);
    Data := FormatDateTime('yyyy-mm-dd hh:nn:ss', Now) + '  ' + Line + LineEnding;
    FS.WriteBuffer(Data[1], Length(Data));
  finally
    FS.Free;
  end;
end;

// 整个文本文件读进 TStringList，逐行处理
procedure PrintNonEmptyLines(const FileName: string);
var
  Lines: TStringList;
  I: Integer;
begin
  Lines := TStringList.Create;
  try
    Lines.LoadFromFile(FileName);
    for I := 0 to Lines.Count - 1 do
      if Trim(Lines[I]) <> '' then
        WriteLn(I + 1, ': ', Lines[I]);
  finally
    Lines.Free;
  end;
end;
