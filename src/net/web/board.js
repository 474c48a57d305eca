// The board and the scores drawn as SVG at any size. ?view=board, scores or all (the default);
// ?bg=transparent leaves the background clear for a stream overlay.
'use strict';

const SVG = 'http://www.w3.org/2000/svg';
const params = new URLSearchParams(location.search);
const view = ['board', 'scores', 'all'].includes(params.get('view')) ? params.get('view') : 'all';
if (params.get('bg') === 'transparent') document.body.classList.add('transparent');

const svg = document.getElementById('board');
const offline = document.getElementById('offline');

const CELL = 100;     // one panel, in the drawing's units
const GAP = 6;
const BOX_H = 150;    // a score box
const STATUS_H = 60;

function el(name, attrs, text) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

function restMarks(count) {
  if (count <= 0) return '';
  if (count <= 2) return '●'.repeat(count);
  return '● ' + count;
}

function drawPanels(state, top, width) {
  const cols = Math.max(1, state.boardColumns);
  const size = (width - GAP * (cols + 1)) / cols;
  for (const p of state.panels) {
    const x = GAP + p.column * (size + GAP);
    const y = top + GAP + p.row * (size + GAP);
    const g = el('g', {class: 'panel', 'data-number': p.number, 'data-color': p.color});
    g.appendChild(el('rect', {x, y, width: size, height: size, rx: size * 0.06, fill: p.color}));
    g.appendChild(el('text', {
      x: x + size / 2, y: y + size / 2, fill: p.textColor, 'font-size': size * 0.45,
      'text-anchor': 'middle', 'dominant-baseline': 'central',
    }, String(p.number)));
    svg.appendChild(g);
  }
  const rows = Math.max(1, state.boardRows);
  return GAP + rows * (size + GAP);
}

function drawScores(state, top, width) {
  const n = state.scores.length;
  const w = (width - GAP * (n + 1)) / n;
  for (let i = 0; i < n; ++i) {
    const x = GAP + i * (w + GAP);
    const answering = state.answering === i + 1;
    const player = state.players[i] || {};
    const g = el('g', {class: 'score' + (answering ? ' answering' : ''), 'data-player': i + 1});
    g.appendChild(el('rect', {
      x, y: top, width: w, height: BOX_H, rx: 10, fill: player.color,
      stroke: answering ? '#ffffff' : '#202020', 'stroke-width': answering ? 8 : 3,
    }));
    g.appendChild(el('text', {x: x + w / 2, y: top + 34, 'font-size': 28,
                              'text-anchor': 'middle', class: 'name'}, player.name || ''));
    g.appendChild(el('text', {x: x + w / 2, y: top + 100, 'font-size': 64, 'font-weight': 'bold',
                              'text-anchor': 'middle', class: 'points'}, String(state.scores[i])));
    g.appendChild(el('text', {x: x + w / 2, y: top + 138, 'font-size': 24,
                              'text-anchor': 'middle', class: 'rest'}, restMarks(state.rests[i])));
    svg.appendChild(g);
  }
  return BOX_H + GAP;
}

function draw(state) {
  svg.replaceChildren();
  const cols = Math.max(1, state.boardColumns);
  const width = Math.max(600, cols * 120);
  let height = 0;
  if (view !== 'scores') height += drawPanels(state, height, width);
  if (view !== 'board') height += drawScores(state, height, width);
  if (view === 'all') {
    svg.appendChild(el('text', {x: width / 2, y: height + STATUS_H / 2, 'font-size': 30,
                                'text-anchor': 'middle', 'dominant-baseline': 'central',
                                class: 'status', id: 'status'}, state.status));
    height += STATUS_H;
  }
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.dataset.question = String(state.questionCount);
}

followState(draw, (connected) => {
  offline.hidden = connected;
  document.body.classList.toggle('disconnected', !connected);
});
