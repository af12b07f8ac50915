-- 部门内按工资排名：三种排名函数的区别（WINDOW 子句需要 SQLite 3.28 以上）
SELECT name,
       dept,
       salary,
       ROW_NUMBER() OVER w AS row_num,     -- 1,2,3：工资相同也排出先后
       RANK()       OVER w AS rnk,         -- 1,1,3：并列之后跳号
       DENSE_RANK() OVER w AS dense_rnk    -- 1,1,2：并列之后不跳号
FROM employee
WINDOW w AS (PARTITION BY dept ORDER BY salary DESC)
ORDER BY dept, salary DESC;

-- 每个部门工资最高的一个人（每组取第一行）
SELECT name, dept, salary
FROM (
    SELECT e.*,
           ROW_NUMBER() OVER (PARTITION BY dept ORDER BY salary DESC, id) AS rn
    FROM employee AS e
)
WHERE rn = 1;
