/**
 * 防抖：连续触发时，只在停止触发 wait 毫秒后执行一次。
 * leading 为 true 时改为在第一次触发时立即执行。
 */
function debounce(fn, wait = 300, { leading = false } = {}) {
  let timer = null;

  function debounced(...args) {
    const callNow = leading && timer === null;
    clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      if (!leading) fn.apply(this, args);
    }, wait);
    if (callNow) fn.apply(this, args);
  }

  debounced.cancel = () => {
    clearTimeout(timer);
    timer = null;
  };
  return debounced;
}

// 用法
const input = document.querySelector('#search');
input.addEventListener('input', debounce((e) => search(e.target.value), 250));
