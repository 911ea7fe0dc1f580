// The share's settings page, by real input, and what its changes do to those who are using the share.
import assert from 'node:assert/strict';
import net from 'node:net';
import { launchBrowser, openPage, takePagePicture } from './support/browser.js';
import * as desktop from './support/desktop.js';
import { freePort, scenario } from './support/program.js';
import * as settings from './support/settings.js';
import { Share } from './support/share.js';
import './support/share-page.js';

scenario('a typed address moves the running share, unless it is refused', async (context) => {
  const share = await Share.start();
  const window = await settings.openSettings(share.program, 'IM文件共享');
  const [url, card] = [await settings.control('ShareAccessURL'), await settings.control('ShareServiceStatus')];
  const errorArea = { ...desktop.at(card, 13, 180), width: 200, height: 36 };
  const showsError = async () => (await desktop.readScreen(errorArea)).data.some((value) => value < 200);

  const squatter = net.createServer();
  context.after(() => squatter.close());
  await new Promise((resolve) => squatter.listen(0, '127.0.0.1', resolve));
  await settings.retype(url, `http://127.0.0.1:${squatter.address().port}/`);
  const clipboard = await desktop.probe('clipboardText');
  await desktop.click(await settings.control('ShareCopyAddress'));
  await desktop.until('the error', showsError);
  await desktop.takePicture('share-page-error', window);
  assert.equal(await desktop.probe('clipboardText'), clipboard);
  assert.equal((await share.post({ name: 'Tom', text: 'still here' })).status, 201);

  const upload = await share.beginEndlessUpload('/cut-off');
  const port = await freePort();
  await settings.retype(url, `http://127.0.0.1:${port}/`);
  await desktop.press('Return');
  assert.equal((await upload.reply).status, 0);
  await desktop.until('the new port', async () => (await desktop.textOf(await settings.control('SharePort'))) === `${port}`);
  await assert.rejects(share.connect());
  share.port = port;
  assert.equal((await share.post({ name: 'Tom', text: 'with the old token' })).status, 403);
  assert.deepEqual([share.list(), await showsError()], [[], false]);
});

scenario('the switches end the uploads that need them, and open pages follow', async (context) => {
  const share = await Share.start({ 'a.txt': '' });
  const page = await openPage(await launchBrowser(context), share.url);
  await share.post({ name: 'Tom', text: 'hello' });
  await page.waitForSelector('.message');
  await settings.openSettings(share.program, 'IM文件共享');

  const [upload, attachment] = [await share.beginEndlessUpload('/upload'), await share.beginEndlessUpload('/b?im=attachment&name=Tom')];
  await desktop.click(await settings.control('ShareChatPanel'));
  assert.equal((await attachment.reply).status, 403);
  assert.equal(share.temporaryFiles().length, 1);
  await page.getByText('聊天已关闭').waitFor();
  assert.equal(await page.locator('.message').count(), 0);

  await page.route('**/held.txt', () => {}); // An upload that is still on its way.
  await page.setInputFiles('#file-picker', { name: 'held.txt', mimeType: 'text/plain', buffer: Buffer.from('x') });
  await desktop.click(await settings.control('ShareUploadAllowed'));
  assert.equal((await upload.reply).status, 403);
  assert.deepEqual([share.list(), share.recordedUploads()], [['a.txt'], []]);
  for (const text of ['仅浏览与下载', '当前共享仅允许浏览和下载文件。', '完成 0 个 · 失败 1 个']) await page.getByText(text).waitFor();
  await takePagePicture('share-web-read-only', page);

  await desktop.click(await settings.control('ShareUploadPanel'));
  await desktop.click(await settings.control('ShareChatEnabled'));
  await page.waitForSelector('.message');
  await page.setInputFiles('#file-picker', { name: 'c.txt', mimeType: 'text/plain', buffer: Buffer.from('c') });
  await page.getByText('完成 1 个').waitFor();
  assert.deepEqual(page.errors, []);
});
