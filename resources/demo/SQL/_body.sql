-- 本文件夹里的查询都基于下面这组示例表（SQLite；窗口函数需要 3.25 以上）
CREATE TABLE employee (
    id         INTEGER PRIMARY KEY,
    name       TEXT    NOT NULL,
    dept       TEXT    NOT NULL,
    manager_id INTEGER REFERENCES employee (id),
    salary     INTEGER NOT NULL
);

CREATE TABLE sales (
    id        INTEGER PRIMARY KEY,
    sale_date TEXT NOT NULL,      -- 'YYYY-MM-DD'
    region    TEXT NOT NULL,
    amount    REAL NOT NULL
);

INSERT INTO employee (id, name, dept, manager_id, salary) VALUES
    (1, '王总',   '管理', NULL, 50000),
    (2, '李经理', '研发', 1,    30000),
    (3, '张工',   '研发', 2,    22000),
    (4, '赵工',   '研发', 2,    22000),
    (5, '钱经理', '销售', 1,    28000),
    (6, '孙专员', '销售', 5,    15000);

INSERT INTO sales (sale_date, region, amount) VALUES
    ('2024-01-03', '华东', 1200), ('2024-01-03', '华北', 800),
    ('2024-01-10', '华东', 950),  ('2024-02-02', '华南', 1500),
    ('2024-02-15', '华北', 700),  ('2024-03-01', '华东', 1320);
