// Sending files to the share, for uploads and chat attachments alike: dropping, the queue and each file's progress row.

const LARGEST_FILE = 104857600;
const UPLOAD_TIMEOUT_MS = 300000;
const UPLOAD_FAILURES = {
  400: '文件名不受支持，请重命名后重试',
  403: '没有上传权限，请重新打开共享链接',
  408: '上传超时，请重试',
  409: '同名文件已存在，原文件未被覆盖',
  413: '文件超过 100 MB',
  503: '共享正忙，请稍后重试',
};
const uploadFailureText = (status) => UPLOAD_FAILURES[status] ?? '上传失败，请重试';

// The server answers these as forbidden paths, which would read as a missing permission.
const UNUSABLE_NAME = /^\.{0,2}$|[\\/:\0]|^(con|prn|aux|nul|com[1-9]|lpt[1-9]) *(\.|$)/i;

class Transfer {
  #status = element('span', {}, '等待中');
  #bar = element('progress', { max: 1, value: 0 });
  #request = null;
  /** "done" or "failed" once it is over. */
  outcome = null;

  constructor(file) {
    this.file = file;
    this.row = element('div', { className: 'transfer' }, element('b', { title: shownText(file.name) }, shownText(file.name)), this.#status, this.#bar);
  }

  /** Gives {status, text}; the status is 0 when the connection broke or the transfer was cancelled. */
  async send(query = '') {
    if (this.file.size > LARGEST_FILE) return { status: 413 };
    if (UNUSABLE_NAME.test(this.file.name)) return { status: 400 };
    const request = (this.#request = new XMLHttpRequest());
    request.open('PUT', rootUrl + encodeURIComponent(this.file.name) + query);
    request.setRequestHeader('X-CSRF-Token', csrfToken);
    request.timeout = UPLOAD_TIMEOUT_MS;
    request.upload.onprogress = ({ loaded, total }) => this.#showProgress(total ? loaded / total : 0);
    this.#showProgress(0);
    return new Promise((resolve) => {
      request.ontimeout = () => resolve({ status: 408 });
      request.onloadend = () => resolve({ status: request.status, text: request.responseText });
      request.send(this.file);
    });
  }

  /** The first outcome stands. */
  finish(outcome, text) {
    if (this.outcome) return;
    this.outcome = outcome;
    this.row.classList.add(outcome);
    this.#status.replaceChildren(...(outcome === 'done' ? [icon('check')] : []), text);
    this.#bar.remove();
    this.#request?.abort();
  }

  #showProgress(fraction) {
    if (this.outcome) return;
    this.#bar.value = fraction;
    this.#status.textContent = `${Math.floor(fraction * 100)}%`;
  }
}

/** Hands files to `deliver` one after another, and shows their rows in a log. */
class TransferQueue {
  #log;
  #deliver;
  #onIdle;
  #waiting = [];

  constructor(log, deliver, onIdle) {
    this.#log = log;
    this.#deliver = deliver;
    this.#onIdle = onIdle;
  }

  get busy() {
    return this.#waiting.length > 0;
  }

  async add(files) {
    const wasBusy = this.busy;
    if (!wasBusy) this.#log.replaceChildren();
    for (const transfer of files.map((file) => new Transfer(file))) {
      this.#waiting.push(transfer);
      this.#log.append(transfer.row);
    }
    if (wasBusy) return;
    while (this.busy) {
      const [transfer] = this.#waiting;
      transfer.row.scrollIntoView({ block: 'nearest' });
      if (!transfer.outcome) await this.#deliver(transfer);
      this.#waiting.shift();
    }
    this.#onIdle?.();
  }

  cancel(text) {
    for (const transfer of this.#waiting) transfer.finish('failed', text);
  }
}

/** Gives the files of a picker, and lets the same ones be picked again. */
function takePickedFiles(picker) {
  const files = [...picker.files];
  picker.value = '';
  return files;
}

const dragsFiles = (event) => event.dataTransfer.types.includes('Files');

function acceptDrops(pane, isOpen, take) {
  pane.addEventListener('dragover', (event) => {
    if (!dragsFiles(event) || !isOpen()) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    pane.classList.add('dragging');
  });
  pane.addEventListener('dragleave', ({ relatedTarget }) => pane.contains(relatedTarget) || pane.classList.remove('dragging'));
  pane.addEventListener('drop', ({ dataTransfer }) => {
    pane.classList.remove('dragging');
    if (isOpen() && dataTransfer.files.length > 0) take([...dataTransfer.files]);
  });
}

// Elsewhere, the browser would leave the page in order to show the dropped file.
for (const type of ['dragover', 'drop']) {
  addEventListener(type, (event) => {
    if (!dragsFiles(event) || event.defaultPrevented) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'none';
  });
}
