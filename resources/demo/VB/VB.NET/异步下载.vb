Imports System.Net.Http
Imports System.Threading.Tasks

Module DownloadDemo
    ' HttpClient 应该共用一个实例，每次 New 会耗尽套接字
    Private ReadOnly Client As New HttpClient() With {.Timeout = TimeSpan.FromSeconds(10)}

    Async Function DownloadTextAsync(url As String) As Task(Of String)
        Using response = Await Client.GetAsync(url)
            response.EnsureSuccessStatusCode()
            Return Await response.Content.ReadAsStringAsync()
        End Using
    End Function

    Sub Main()
        Try
            Dim text = DownloadTextAsync("https://example.com/").GetAwaiter().GetResult()
            Console.WriteLine($"长度：{text.Length}")
        Catch ex As HttpRequestException
            Console.WriteLine("请求失败：" & ex.Message)
        Catch ex As TaskCanceledException
            Console.WriteLine("超时")
        End Try
    End Sub
End Module
