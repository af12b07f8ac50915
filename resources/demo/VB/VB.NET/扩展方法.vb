Imports System.Runtime.CompilerServices

' 扩展方法必须写在 Module 里，并标上 <Extension()>
Module StringExtensions
    <Extension()>
    Public Function Truncate(value As String, maxLength As Integer) As String
        If String.IsNullOrEmpty(value) OrElse value.Length <= maxLength Then Return value
        Return value.Substring(0, maxLength) & "…"
    End Function

    <Extension()>
    Public Function IsBlank(value As String) As Boolean
        Return String.IsNullOrWhiteSpace(value)
    End Function

    <Extension()>
    Public Function OrDefault(value As String, fallback As String) As String
        Return If(String.IsNullOrWhiteSpace(value), fallback, value.Trim())
    End Function
End Module

' 用法：
'   Dim title = "一个很长很长的标题".Truncate(4)     ' 一个很长…
'   If input.IsBlank() Then Return
'   Dim host = config("host").OrDefault("localhost")
