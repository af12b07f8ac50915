/**
 * 节流：每 interval 毫秒最多执行一次；间隔内的最后一次调用会在间隔结束时补上。
 */
function throttle(fn, interval = 100) {
  let last = 0;
  let timer = null;
  let pendingArgs = null;

  return function throttled(...args) {
    const remaining = interval - (Date.now() - last);
    if (remaining <= 0) {
      clearTimeout(timer);
      timer = null;
      last = Date.now();
      fn.apply(this, args);
    } else {
      pendingArgs = args;
      if (timer === null) {
        timer = setTimeout(() => {
          last = Date.now();
          timer = null;
          fn.apply(this, pendingArgs);
        }, remaining);
      }
    }
  };
}

window.addEventListener('scroll', throttle(() => updateHeader(window.scrollY), 100));
