-- 常用 PRAGMA
PRAGMA journal_mode = WAL;       -- 读写可以并发；这个设置记在文件里，一直有效
PRAGMA synchronous = NORMAL;     -- WAL 模式下既安全又快
PRAGMA foreign_keys = ON;        -- 默认关闭！每个连接打开后都要设置
PRAGMA busy_timeout = 5000;      -- 被锁时最多等 5 秒，而不是立刻报 SQLITE_BUSY
PRAGMA cache_size = -20000;      -- 负数的单位是 KiB：约 20 MB 页缓存
PRAGMA temp_store = MEMORY;

-- 检查与维护
PRAGMA integrity_check;          -- 返回 ok 表示文件完好
PRAGMA foreign_key_check;        -- 列出违反外键的行
PRAGMA optimize;                 -- 关闭连接前执行，更新查询规划需要的统计
VACUUM;                          -- 重建文件，回收删除数据留下的空间

-- 查看结构
PRAGMA table_info(employee);
PRAGMA index_list(employee);
SELECT name, sql FROM sqlite_master WHERE type = 'index';
PRAGMA user_version;             -- 可以用来记录自己的数据库版本号
