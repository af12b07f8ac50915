// 事件委托：在父元素上监听一次，就能处理所有子元素（包括以后新增的）的点击
const list = document.querySelector('#todo-list');

list.addEventListener('click', (event) => {
  const button = event.target.closest('button[data-action]');
  if (!button || !list.contains(button)) return;

  const item = button.closest('li');
  switch (button.dataset.action) {
    case 'done':
      item.classList.toggle('done');
      break;
    case 'remove':
      item.remove();
      break;
  }
});

function addTodo(text) {
  const li = document.createElement('li');
  li.textContent = text;   // 用 textContent 而不是 innerHTML，避免注入 HTML
  for (const [action, label] of [['done', '完成'], ['remove', '删除']]) {
    const button = document.createElement('button');
    button.dataset.action = action;
    button.textContent = label;
    li.append(' ', button);
  }
  list.append(li);
}
