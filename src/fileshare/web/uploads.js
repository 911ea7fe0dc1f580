// Uploads into the root folder, and the controls that follow the owner's upload switch.

// These two outlive the panel, which is replaced when the switch changes.
const uploadResults = byId('upload-results') ?? element('div', { id: 'upload-results', role: 'log', ariaLabel: '上传结果', hidden: true });
const uploadSummary = byId('upload-summary') ?? element('p', { id: 'upload-summary', role: 'status', hidden: true });

async function deliverUpload(transfer) {
  const { status } = await transfer.send();
  if (status === 201) transfer.finish('done', '已上传');
  else transfer.finish('failed', uploadFailureText(status));
}

function summariseUploads() {
  const [done, failed] = ['.done', '.failed'].map((outcome) => uploadResults.querySelectorAll(outcome).length);
  Object.assign(uploadSummary, { textContent: `完成 ${done} 个${failed ? ` · 失败 ${failed} 个` : ''}`, hidden: false });
  folderPoller.runNow();
}

const uploads = new TransferQueue(uploadResults, deliverUpload, summariseUploads);
const takesUploads = () => switches.upload && byId('drop') !== null;

function upload(files) {
  if (files.length === 0 || !takesUploads()) return;
  showPane('files');
  uploadResults.hidden = false;
  uploadSummary.hidden = true;
  uploads.add(files);
}

acceptDrops(byId('files-pane'), takesUploads, upload);
addEventListener('click', ({ target }) => target.closest('#choose-files, #upload-shortcut') && byId('file-picker').click());
addEventListener('change', ({ target }) => target.id === 'file-picker' && upload(takePickedFiles(target)));

let servedPanel = byId('upload-panel').innerHTML;

/** Takes what depends on the upload switch from a newly served copy of the page. */
function adoptUploadControls(served) {
  const panel = served.getElementById('upload-panel').innerHTML;
  if (panel === servedPanel) return;
  servedPanel = panel;
  for (const id of ['upload-panel', 'upload-action', 'empty-hint']) byId(id).replaceWith(served.getElementById(id));
  for (const kept of [uploadResults, uploadSummary]) {
    byId(kept.id)?.remove();
    (byId('drop') ?? byId('upload-panel')).append(kept);
  }
}

document.addEventListener('switches', () => {
  const badge = byId('permission');
  badge.classList.toggle('readonly', !switches.upload);
  badge.replaceChildren(icon(switches.upload ? 'upload' : 'lock'), switches.upload ? '可接收文件' : '仅浏览与下载');
  if (!switches.upload) uploads.cancel(UPLOAD_FAILURES[403]);
  folderPoller.runNow();
});
