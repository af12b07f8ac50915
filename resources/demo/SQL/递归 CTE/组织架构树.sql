-- 递归 CTE：从最高层展开整棵组织树，带层级和路径
WITH RECURSIVE org (id, name, manager_id, depth, path) AS (
    SELECT id, name, manager_id, 0, name
    FROM employee
    WHERE manager_id IS NULL
    UNION ALL
    SELECT e.id, e.name, e.manager_id, org.depth + 1, org.path || ' > ' || e.name
    FROM employee AS e
    JOIN org ON e.manager_id = org.id
)
SELECT printf('%*s%s', depth * 2, '', name) AS tree,
       depth,
       path
FROM org
ORDER BY path;

-- 反过来：某个员工的所有上级
WITH RECURSIVE chain (id, name, manager_id) AS (
    SELECT id, name, manager_id FROM employee WHERE id = 3
    UNION ALL
    SELECT e.id, e.name, e.manager_id
    FROM employee AS e
    JOIN chain ON e.id = chain.manager_id
)
SELECT name FROM chain;
