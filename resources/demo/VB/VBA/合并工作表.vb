' 把当前工作簿中除“汇总”以外的所有工作表复制到“汇总”表，只保留第一张表的标题行
Sub MergeSheets()
    Dim target As Worksheet, ws As Worksheet
    Dim nextRow As Long, startRow As Long, lastRow As Long, lastCol As Long

    On Error Resume Next
    Set target = ThisWorkbook.Worksheets("汇总")
    On Error GoTo Cleanup
    Application.ScreenUpdating = False

    If target Is Nothing Then
        Set target = ThisWorkbook.Worksheets.Add(Before:=ThisWorkbook.Worksheets(1))
        target.Name = "汇总"
    Else
        target.Cells.Clear
    End If

    nextRow = 1
    For Each ws In ThisWorkbook.Worksheets
        If ws.Name <> target.Name Then
            lastRow = ws.Cells(ws.Rows.Count, 1).End(xlUp).Row
            lastCol = ws.Cells(1, ws.Columns.Count).End(xlToLeft).Column
            startRow = IIf(nextRow = 1, 1, 2)
            If lastRow >= startRow Then
                ws.Range(ws.Cells(startRow, 1), ws.Cells(lastRow, lastCol)).Copy target.Cells(nextRow, 1)
                nextRow = nextRow + lastRow - startRow + 1
            End If
        End If
    Next ws
    MsgBox "合并完成，共 " & Application.Max(0, nextRow - 2) & " 行数据", vbInformation

Cleanup:
    Application.ScreenUpdating = True
    If Err.Number <> 0 Then MsgBox "出错：" & Err.Description, vbExclamation
End Sub
