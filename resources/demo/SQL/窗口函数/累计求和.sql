-- 按日期累计销售额，以及最近 7 行的移动平均
-- ROWS 按行数计算：没有销售的日期不占位置
SELECT sale_date,
       SUM(amount) AS day_total,
       SUM(SUM(amount)) OVER (ORDER BY sale_date) AS running_total,
       AVG(SUM(amount)) OVER (ORDER BY sale_date
                              ROWS BETWEEN 6 PRECEDING AND CURRENT ROW) AS avg_7
FROM sales
GROUP BY sale_date
ORDER BY sale_date;

-- 地区内的累计，以及每笔占地区总额的百分比
SELECT region,
       sale_date,
       amount,
       SUM(amount) OVER (PARTITION BY region ORDER BY sale_date, id) AS region_running,
       ROUND(100.0 * amount / SUM(amount) OVER (PARTITION BY region), 1) AS pct
FROM sales
ORDER BY region, sale_date;
