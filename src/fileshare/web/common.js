// What the page's scripts share: elements, requests, polling, storage and the toast.

const byId = (id) => document.getElementById(id);
const rootUrl = new URL(byId('chat').dataset.root, location.origin);
const READ_TIMEOUT_MS = 7000;

/** What the owner allows at the moment. The event "switches" on the document tells of a change. */
const switches = {
  upload: byId('chat').dataset.uploadAllowed === 'true',
  chat: byId('chat').dataset.chatEnabled === 'true',
};

function setSwitches(upload, chat) {
  if (upload === switches.upload && chat === switches.chat) return;
  Object.assign(switches, { upload, chat });
  Object.assign(byId('chat').dataset, { uploadAllowed: upload, chatEnabled: chat });
  document.dispatchEvent(new Event('switches'));
}

/** Strings among the children become text, never markup. */
function element(tag, properties = {}, ...children) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

function icon(name) {
  const svg = byId('refresh').querySelector('.icon').cloneNode(true);
  svg.firstElementChild.setAttribute('href', `#i-${name}`);
  return svg;
}

const codePoints = (text) => [...text].length;

/** A name or message from someone else, with each character that would reorder the text around it written out. */
const shownText = (text) =>
  text.replace(/[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g, (c) => `[U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}]`);

function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

/** Gives {status, text}; the status is 0 when no whole answer came in time. */
async function request(url, timeoutMs, options = {}) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const response = await fetch(url, { cache: 'no-store', signal: controller.signal, ...options });
    return { status: response.status, text: await response.text() };
  } catch {
    return { status: 0, text: '' };
  } finally {
    clearTimeout(timer);
  }
}

// The server serves a few requests at a time and turns the rest away at once with this status.
const BUSY = 503;
const BUSY_TEXT = '共享正忙，请稍后重试';
const BUSY_RETRIES = 4;
const FIRST_BUSY_DELAY_MS = 500;

/** Before the given retry of a request that found the server busy: longer each time, and by chance, so that the
 * pages that it turned away together do not all come back together. */
const busyDelay = (retry) =>
  new Promise((resolve) => setTimeout(resolve, FIRST_BUSY_DELAY_MS * 2 ** retry * (0.5 + Math.random())));

/** The same as request, tried again a few times while the server is busy. */
async function requestPatiently(url, timeoutMs, options) {
  for (let retry = 0; ; retry++) {
    const answer = await request(url, timeoutMs, options);
    if (answer.status !== BUSY || retry === BUSY_RETRIES) return answer;
    await busyDelay(retry);
  }
}

/** Repeats a task while the page is visible, one run at a time. The task gives whether it succeeded. */
class Poller {
  #options;
  #timer;
  #delay;
  #latest = Promise.resolve();
  #next = null;
  #stopped = false;

  /** `postpone` may give a time by which a regular run is put off. */
  constructor(options) {
    this.#options = options;
    this.#delay = options.intervalMs;
    const wake = () => document.hidden || this.#tick();
    document.addEventListener('visibilitychange', wake);
    addEventListener('focus', wake);
    addEventListener('online', wake);
  }

  start() {
    this.#schedule(this.#delay);
  }

  stop() {
    this.#stopped = true;
  }

  /** Runs the task as soon as the current run is over, and gives its result. */
  runNow(...args) {
    this.#stopped = false;
    this.#next ??= this.#latest.then(async () => {
      const { task, intervalMs, longestDelayMs } = this.#options;
      this.#next = null;
      clearTimeout(this.#timer);
      const succeeded = await task(...args);
      this.#delay = succeeded ? intervalMs : Math.min(this.#delay * 2, longestDelayMs);
      this.#schedule(this.#delay);
      return succeeded;
    });
    return (this.#latest = this.#next);
  }

  #schedule(delayMs) {
    clearTimeout(this.#timer);
    this.#timer = setTimeout(() => this.#tick(), delayMs);
  }

  #tick() {
    if (this.#stopped || document.hidden) return;
    const postponedMs = this.#options.postpone?.();
    if (postponedMs) this.#schedule(postponedMs);
    else this.runNow();
  }
}

/** One versioned value in the browser's storage, which may be unavailable. */
function storedSetting(name, field) {
  const key = `Kelbrant:im-file-share:${name}:v1`;
  return {
    read() {
      try {
        const stored = JSON.parse(localStorage.getItem(key));
        return stored?.version === 1 ? stored[field] : undefined;
      } catch {
        return undefined;
      }
    },
    write(value) {
      try {
        localStorage.setItem(key, JSON.stringify({ version: 1, [field]: value }));
      } catch {
        // The value then lasts as long as the page.
      }
    },
  };
}

const TOAST_MS = 2500;
let toastTimer;

function toast(text) {
  const line = byId('toast');
  (document.querySelector('dialog[open]') ?? document.body).append(line); // A dialog covers everything outside it.
  Object.assign(line, { textContent: text, hidden: false });
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => (line.hidden = true), TOAST_MS);
}
