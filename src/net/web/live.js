// The live state: the first state from /api/state, then every change from the WebSocket /live.
// Reconnects by itself (waiting longer after each failure, up to 5 s) and tells the page
// whether it is connected.
'use strict';

function followState(onState, onConnected) {
  let wait = 250;
  let socket = null;
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';

  function connect() {
    socket = new WebSocket(scheme + location.host + '/live');
    socket.onopen = () => {
      wait = 250;
      onConnected(true);
    };
    socket.onmessage = (event) => {
      try {
        onState(JSON.parse(event.data));
      } catch (e) {
        // A message that is not a state is ignored; the next one replaces it.
      }
    };
    socket.onclose = () => {
      onConnected(false);
      setTimeout(connect, wait);
      wait = Math.min(wait * 2, 5000);
    };
    socket.onerror = () => socket.close();
  }

  fetch('/api/state', {cache: 'no-store'})
    .then((r) => (r.ok ? r.json() : null))
    .then((state) => { if (state) onState(state); })
    .catch(() => {});
  connect();
}
