/**
 * fetch 的小封装：超时、把 HTTP 错误变成异常、解析 JSON。
 */
async function fetchJson(url, { timeout = 8000, ...options } = {}) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeout);
  try {
    const response = await fetch(url, {
      ...options,
      headers: { Accept: 'application/json', ...options.headers },
      signal: controller.signal,
    });
    if (!response.ok) {
      const text = await response.text().catch(() => '');
      throw new Error(`HTTP ${response.status} ${response.statusText}: ${text.slice(0, 200)}`);
    }
    return response.status === 204 ? null : await response.json();
  } catch (err) {
    if (err.name === 'AbortError') throw new Error(`请求超时（${timeout} ms）：${url}`);
    throw err;
  } finally {
    clearTimeout(timer);
  }
}

function postJson(url, data, options = {}) {
  return fetchJson(url, {
    ...options,
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...options.headers },
    body: JSON.stringify(data),
  });
}

// const user = await fetchJson('/api/users/1', { timeout: 3000 });
// await postJson('/api/notes', { title: '示例', body: '...' });
