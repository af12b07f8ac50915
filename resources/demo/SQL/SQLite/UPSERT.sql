-- UPSERT（SQLite 3.24+）：插入，主键或唯一约束冲突时改为更新
CREATE TABLE IF NOT EXISTS page_view (
    url  TEXT PRIMARY KEY,
    hits INTEGER NOT NULL DEFAULT 0,
    last TEXT
);

INSERT INTO page_view (url, hits, last)
VALUES ('/index.html', 1, datetime('now'))
ON CONFLICT (url) DO UPDATE
SET hits = hits + 1,
    last = excluded.last;        -- excluded 指本来要插入的那一行

-- 冲突时什么也不做
INSERT INTO page_view (url) VALUES ('/about.html')
ON CONFLICT DO NOTHING;

-- INSERT OR REPLACE 不一样：它先删除旧行再插入，没给出的列回到默认值，
-- 还会触发删除触发器（recursive_triggers 打开时）和外键的级联删除。
