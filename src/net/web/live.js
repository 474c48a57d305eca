// The live state: the first state from /api/state, then every change from the WebSocket /live
// (binary frames of UTF-8 JSON).
// Reconnects by itself (waiting longer after each failure, up to 5 s) and tells the page
// whether it is connected.
'use strict';

function followState(onState, onConnected) {
  let wait = 250;
  let socket = null;
  const decoder = new TextDecoder();
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';

  function connect() {
    socket = new WebSocket(scheme + location.host + '/live');
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => {
      wait = 250;
      onConnected(true);
    };
    socket.onmessage = (event) => {
      try {
        const text = typeof event.data === 'string' ? event.data : decoder.decode(event.data);
        onState(JSON.parse(text));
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
