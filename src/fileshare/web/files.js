// The file list: search, the two views, thumbnails, and keeping it up to date.

const fileList = byId('file-list');
const folderPath = byId('breadcrumbs').dataset.currentPath.split('/').map(encodeURIComponent).join('/').replace(/\/?$/, '/');
let folderSummary = byId('file-count').textContent;

const searchKey = (text) => text.normalize('NFKC').toLocaleLowerCase();

function applySearch() {
  const wanted = searchKey(byId('search').value).trim();
  let found = 0;
  for (const row of fileList.children) {
    row.hidden = wanted !== '' && !searchKey(row.dataset.name).includes(wanted);
    if (!row.hidden) found++;
  }
  byId('file-count').textContent = wanted ? `找到 ${found} 个项目` : folderSummary;
  byId('empty').hidden = found > 0 || wanted !== '';
  byId('no-match').hidden = found > 0 || wanted === '';
}

byId('search').addEventListener('input', applySearch);

const VIEWS = ['list', 'grid'];
for (const view of VIEWS) {
  byId(`view-${view}`).addEventListener('click', () => {
    fileList.dataset.view = view;
    byId('files-pane').classList.toggle('grid-mode', view === 'grid');
    for (const other of VIEWS) byId(`view-${other}`).setAttribute('aria-pressed', other === view);
  });
}

// Each row as the server wrote it, before this script changed its attributes.
const servedMarkup = new WeakMap([...fileList.children].map((row) => [row, row.outerHTML]));

/** Rows that have not changed stay in place, and with them the focus, the scroll position and their thumbnails. */
function updateRows(servedRows) {
  const current = new Map([...fileList.children].map((row) => [servedMarkup.get(row), row]));
  const rows = servedRows.map((served) => {
    const markup = served.outerHTML;
    const row = current.get(markup) ?? served;
    current.delete(markup);
    servedMarkup.set(row, markup);
    return row;
  });
  const focusedName = document.activeElement?.closest('.file-row')?.dataset.name;
  for (const row of current.values()) row.remove();
  let next = fileList.firstElementChild;
  for (const row of rows) {
    if (row === next) next = next.nextElementSibling;
    else fileList.insertBefore(row, next);
  }
  if (focusedName && !fileList.contains(document.activeElement)) {
    const row = rows.find(({ dataset }) => dataset.name === focusedName);
    (row?.querySelector('a, button') ?? row)?.focus({ preventScroll: true });
  }
}

let lastServedText;
let folderBusy = false;

async function loadFolder() {
  const { status, text } = await requestPatiently(folderPath, READ_TIMEOUT_MS);
  folderBusy = status === BUSY;
  if (status === 200 && text === lastServedText) return true;
  const served = status === 200 && new DOMParser().parseFromString(text, 'text/html');
  if (!served || !served.getElementById('file-list')) return false;
  lastServedText = text;
  updateRows([...served.getElementById('file-list').children]);
  folderSummary = served.getElementById('file-count').textContent;
  applySearch();
  adoptUploadControls(served);
  return true;
}

const BUSY_RETRY_MS = 1000;
const folderPoller = new Poller({
  task: loadFolder,
  intervalMs: 2500,
  longestDelayMs: 15000,
  postpone: () => (uploads.busy || !navigator.onLine) && BUSY_RETRY_MS,
});

byId('refresh').addEventListener('click', async () => {
  const loaded = await folderPoller.runNow();
  toast(loaded ? '文件列表已刷新' : folderBusy ? BUSY_TEXT : '刷新失败，请稍后重试');
});

// Thumbnails load as they come into view. One that failed is asked for again once it is in view and some time has
// passed, for the server may have been too busy for it; it cannot tell the page so, as an image has no status.
const retryWhenSeen = new IntersectionObserver(
  (entries) => {
    for (const { target, isIntersecting } of entries) {
      if (!isIntersecting) continue;
      retryWhenSeen.unobserve(target);
      target.setAttribute('src', target.getAttribute('src'));
    }
  },
  { rootMargin: '200px' },
);

// More than for a listing: nobody waits on one thumbnail, and it is asked for only while it can be seen.
const THUMBNAIL_RETRIES = 6;

async function settleThumbnail(image) {
  if (image.naturalWidth > 0) return image.parentElement.classList.add('loaded');
  const retry = Number(image.dataset.retries ?? 0);
  if (retry < THUMBNAIL_RETRIES) {
    image.dataset.retries = retry + 1;
    await busyDelay(retry);
    return retryWhenSeen.observe(image);
  }
  // Still busy, or a picture that the browser cannot show, which keeps its icon.
  if ((await request(image.getAttribute('src'), READ_TIMEOUT_MS, { method: 'HEAD' })).status === BUSY) toast(BUSY_TEXT);
}

for (const type of ['load', 'error']) fileList.addEventListener(type, ({ target }) => settleThumbnail(target), true);
for (const image of fileList.querySelectorAll('img')) if (image.complete) settleThumbnail(image);
