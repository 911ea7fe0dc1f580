// A new user shares a folder from the settings window; run at two DPIs.
import assert from 'node:assert/strict';
import * as desktop from './desktop.js';
import { scenario } from './program.js';
import * as settings from './settings.js';
import { Share, readQRCode } from './share.js';

scenario('a folder is shared from an empty configuration, found through its QR code, and stopped again', async () => {
  const share = await Share.create({ 'a.txt': 'shared' });
  // Without an address it would listen on whatever network this machine has.
  share.program.write('data/config.json', JSON.stringify({ share: { address: '127.0.0.1' } }));
  const window = await settings.openSettings(await share.program.start(), 'IM文件共享');
  const clickButton = async (text) => desktop.click(await desktop.waitForWindow({ text }));
  await clickButton('开启服务');
  await settings.dismissMessage('请先选择共享文件夹');

  await settings.retype(await settings.control('ShareFolder'), desktop.windowsPath(share.path()));
  await settings.retype(await settings.control('ShareAccessURL'), `http://localhost:${share.port}`);
  await clickButton('开启服务');
  await desktop.waitForWindow({ text: '停止服务' });
  assert.equal((await share.request('GET /a.txt')).text, 'shared');
  const stored = { root: 'shared', address: '127.0.0.1', port: share.port, upload: false, enabled: true, chatEnabled: true };
  assert.deepEqual(share.program.config().share, stored);
  await desktop.waitForWindow({ name: 'ShareFolder', enabled: false });

  const showsAddress = (name, area) =>
    desktop.until(`the code in ${name}`, async () => (await readQRCode(await desktop.takePicture(`${name}-${desktop.DPI}`, area))) === share.url);
  await showsAddress('share-page', window);
  await desktop.click(desktop.at(await settings.control('ShareServiceStatus'), 465, 117));
  const dialog = await settings.control('ShareQRCodeDialog');
  await desktop.waitForActive(dialog);
  await showsAddress('share-dialog', dialog);
  await clickButton('复制地址');
  await desktop.until('the copied address', async () => (await desktop.probe('clipboardText')) === share.url);
  await desktop.press('Escape');
  await desktop.waitForNoWindow({ name: 'ShareQRCodeDialog' });

  await clickButton('停止服务');
  await desktop.waitForWindow({ text: '开启服务' });
  await assert.rejects(share.connect());
  assert.deepEqual(share.program.config().share, { ...stored, enabled: false });
  await clickButton('开启服务'); // The port is free again at once.
  await desktop.waitForWindow({ text: '停止服务' });
  await settings.showEntry('快捷键');
  await desktop.waitForNoWindow({ text: '停止服务' });
});
