Imports System.Collections.Generic
Imports System.Linq

Module LinqDemo
    Public Class Order
        Public Property Customer As String
        Public Property Amount As Decimal
        Public Property OrderDate As Date
    End Class

    Sub Main()
        Dim orders As New List(Of Order) From {
            New Order With {.Customer = "张三", .Amount = 120D, .OrderDate = #2024-01-05#},
            New Order With {.Customer = "李四", .Amount = 80D, .OrderDate = #2024-01-07#},
            New Order With {.Customer = "张三", .Amount = 45.5D, .OrderDate = #2024-02-01#}
        }

        ' 查询语法：按客户分组求和，金额大的在前
        Dim totals = From o In orders
                     Group o By o.Customer Into Total = Sum(o.Amount), Count()
                     Order By Total Descending

        For Each t In totals
            Console.WriteLine($"{t.Customer}: {t.Total:N2}（{t.Count} 单）")
        Next

        ' 方法语法：一月份下过单的客户
        Dim january = orders.Where(Function(o) o.OrderDate.Month = 1).
                             Select(Function(o) o.Customer).
                             Distinct()
        Console.WriteLine(String.Join(", ", january))
    End Sub
End Module
