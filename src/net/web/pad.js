// The operator pad: each button sends its operator key to POST /api/key with the token from the
// address's fragment (#TOKEN), which never reaches a server's log. Keys are sent one after
// another, in the order they were pressed.
'use strict';

const token = location.hash.slice(1);
const message = document.getElementById('message');
let queue = Promise.resolve();

function tell(text) {
  message.textContent = text;
  message.hidden = !text;
}

function send(key) {
  queue = queue.then(() => fetch('/api/key', {
    method: 'POST',
    headers: {'Authorization': 'Bearer ' + token, 'Content-Type': 'application/json'},
    body: JSON.stringify({key}),
    cache: 'no-store',
  }).then((r) => {
    if (r.status === 401) tell('この操作パッドのアドレスは使えません。新しいアドレスを開いてください。');
    else if (!r.ok) tell('送信できませんでした (' + r.status + ')');
    else tell('');
  }).catch(() => tell('送信できませんでした')));
}

if (!token) tell('アドレスに鍵 (#…) がありません。');

for (const button of document.querySelectorAll('button[data-key]')) {
  button.addEventListener('click', () => send(button.dataset.key));
}

followState((state) => {
  document.getElementById('status').textContent = state.status;
  for (let i = 0; i < 3; ++i) {
    const b = document.getElementById('player' + (i + 1));
    const player = state.players[i] || {};
    b.textContent = (i + 1) + ' ' + (player.name || '') + ' ' + state.scores[i];
    b.style.backgroundColor = player.color;
    b.classList.toggle('answering', state.answering === i + 1);
  }
}, (connected) => {
  document.getElementById('offline').hidden = connected;
});
