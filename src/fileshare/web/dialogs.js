// The QR dialog, the image preview and the menu of a folder's row.

for (const dialog of document.querySelectorAll('dialog')) {
  dialog.addEventListener('click', ({ target }) => target === dialog && dialog.close()); // On the backdrop.
}

byId('qr-open').addEventListener('click', () => {
  byId('qr-image').src = `${folderPath}?im=qrcode`;
  byId('qr-address').value = location.origin + folderPath;
  byId('qr-dialog').showModal();
});

byId('qr-copy').addEventListener('click', () => {
  // navigator.clipboard does not exist on a page that came over plain HTTP from another computer.
  const address = byId('qr-address');
  address.focus();
  address.setSelectionRange(0, address.value.length);
  toast(document.execCommand('copy') ? '地址已复制' : '复制失败，请手动复制地址');
});

function showPreviewStatus(text) {
  Object.assign(byId('preview-status'), { textContent: text, hidden: text === '' });
  byId('preview-image').hidden = text !== '';
}

byId('preview-image').addEventListener('load', () => showPreviewStatus(''));
byId('preview-image').addEventListener('error', () => showPreviewStatus('图片无法预览，可下载原图查看'));

fileList.addEventListener('click', ({ target }) => {
  const { preview, download, title } = target.closest('[data-preview]')?.dataset ?? {};
  if (!preview) return;
  showPreviewStatus('正在加载图片…');
  byId('preview-title').textContent = title;
  Object.assign(byId('preview-image'), { src: preview, alt: title });
  Object.assign(byId('preview-download'), { href: download, download: title });
  byId('preview-dialog').showModal();
});

const folderMenu = byId('folder-menu');
const hideFolderMenu = () => (folderMenu.hidden = true);

fileList.addEventListener('contextmenu', (event) => {
  const row = event.target.closest('[data-folder]');
  if (!row) return;
  event.preventDefault();
  byId('folder-open').href = row.dataset.folder;
  folderMenu.hidden = false;
  folderMenu.style.left = `${Math.min(event.clientX, innerWidth - folderMenu.offsetWidth)}px`;
  folderMenu.style.top = `${Math.min(event.clientY, innerHeight - folderMenu.offsetHeight)}px`;
  byId('folder-open').focus();
});

addEventListener('pointerdown', ({ target }) => folderMenu.contains(target) || hideFolderMenu());
addEventListener('keydown', ({ key }) => (key === 'Escape' || key === 'Tab') && hideFolderMenu());
addEventListener('pagehide', hideFolderMenu);
byId('files-scroll').addEventListener('scroll', hideFolderMenu);
