' 递归列出文件夹下所有 .xlsx 文件：路径、修改时间、大小
' 用后期绑定，不需要引用 Microsoft Scripting Runtime
Sub ListWorkbooks()
    Dim fso As Object, nextRow As Long
    Set fso = CreateObject("Scripting.FileSystemObject")

    ActiveSheet.Cells.Clear
    ActiveSheet.Range("A1:C1").Value = Array("路径", "修改时间", "大小")
    nextRow = 2
    WalkFolder fso.GetFolder("C:\Data"), nextRow
    ActiveSheet.Columns("A:C").AutoFit
End Sub

Private Sub WalkFolder(ByVal folder As Object, ByRef nextRow As Long)
    Dim f As Object, subFolder As Object
    For Each f In folder.Files
        If LCase$(Right$(f.Name, 5)) = ".xlsx" And Left$(f.Name, 2) <> "~$" Then
            ActiveSheet.Cells(nextRow, 1).Value = f.Path
            ActiveSheet.Cells(nextRow, 2).Value = f.DateLastModified
            ActiveSheet.Cells(nextRow, 3).Value = f.Size
            nextRow = nextRow + 1
        End If
    Next f
    For Each subFolder In folder.SubFolders
        WalkFolder subFolder, nextRow
    Next subFolder
End Sub
