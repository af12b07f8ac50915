-- 月度销售额及环比增长
WITH monthly AS (
    SELECT strftime('%Y-%m', sale_date) AS month,
           SUM(amount) AS total
    FROM sales
    GROUP BY month
)
SELECT month,
       total,
       LAG(total) OVER (ORDER BY month) AS prev_total,
       ROUND(100.0 * (total - LAG(total) OVER (ORDER BY month))
             / LAG(total) OVER (ORDER BY month), 2) AS growth_pct
FROM monthly
ORDER BY month;

-- 第一个月没有上月数据，prev_total 和 growth_pct 为 NULL。
-- LEAD() 取下一行；按月的数据连续时，LAG(total, 12) 就是同比。
