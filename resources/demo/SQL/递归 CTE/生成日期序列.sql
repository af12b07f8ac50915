-- 生成连续的日期，把没有销售的日子也补上 0
WITH RECURSIVE days (day) AS (
    SELECT date('2024-01-01')
    UNION ALL
    SELECT date(day, '+1 day') FROM days WHERE day < '2024-01-31'
)
SELECT d.day,
       COALESCE(SUM(s.amount), 0) AS total
FROM days AS d
LEFT JOIN sales AS s ON s.sale_date = d.day
GROUP BY d.day
ORDER BY d.day;

-- 数字序列 1..100
WITH RECURSIVE n (x) AS (
    SELECT 1
    UNION ALL
    SELECT x + 1 FROM n WHERE x < 100
)
SELECT x FROM n;
