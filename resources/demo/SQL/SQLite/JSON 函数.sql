-- SQLite 的 JSON 函数（3.38 起默认内置）
SELECT json_extract('{"name":"mintpage","tags":["notes","sqlite"]}', '$.tags[1]');   -- sqlite

-- -> 返回 JSON 文本，->> 返回 SQL 值
SELECT '{"a":{"b":2}}' -> '$.a'    AS as_json,    -- {"b":2}
       '{"a":{"b":2}}' ->> '$.a.b' AS as_value;   -- 2

-- 展开数组：每个元素一行
SELECT key, value
FROM json_each('["红","绿","蓝"]');

-- 把查询结果聚合成一个 JSON 数组
SELECT json_group_array(json_object('id', id, 'name', name)) AS staff
FROM employee
WHERE dept = '研发';

-- 修改：设置已有的键，添加新键
SELECT json_set('{"v":1}', '$.v', 2, '$.new', 'x');   -- {"v":2,"new":"x"}
