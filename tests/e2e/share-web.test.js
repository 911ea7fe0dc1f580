// The file share's web page in Chromium, against the real program.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { launchBrowser, openPage, takePagePicture } from './support/browser.js';
import * as desktop from './support/desktop.js';
import { scenario } from './support/program.js';
import { Share, readQRCode } from './support/share.js';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const MARKUP_FILE = `&lt;b&gt; 'x' {{CSRF}} #1 100%.txt`;
const MARKUP_NAME = '<img src=x onerror=a()>';

const picture = (colours) => desktop.run('convert', ['-size', '640x420', `gradient:${colours}`, 'png:-'], { encoding: 'buffer' });
const textFile = (name, text) => ({ name, mimeType: 'text/plain', buffer: Buffer.from(text) });
const shownNames = (page) => page.locator('.file-row:visible').evaluateAll((rows) => rows.map((row) => row.dataset.name));
const sees = (page, text) => page.getByText(text, { exact: true }).and(page.locator(':visible')).first().waitFor();
const row = (page, name) => page.locator('.file-row').filter({ hasText: name });

async function sampleFiles() {
  const files = { '季度报告.pdf': 'p'.repeat(250_000), '预算 2025.xlsx': 'x'.repeat(1536), '演示.mp4': 'v'.repeat(3_400_000), 'Notes.md': 'notes' };
  for (const [index, colours] of ['skyblue-navy', 'gold-tomato', 'palegreen-teal', 'pink-purple'].entries())
    files[`相册 #1/照片 ${index + 1}.png`] = await picture(colours);
  return { ...files, '封面.png': files['相册 #1/照片 2.png'], '相册 #1/说明.txt': '', '相册 #1/空/.keep': '', [MARKUP_FILE]: 'markup' };
}

async function downloadedBy(page, link) {
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  return [download.suggestedFilename(), fs.readFileSync(await download.path(), 'utf8')];
}

async function pickFiles(page, button, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
  await chooser.setFiles(files);
}

async function dropFile(page, selector, name, size) {
  const dataTransfer = await page.evaluateHandle(([name, size]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(size)], name));
    return transfer;
  }, [name, size]);
  for (const type of ['dragover', 'drop']) await page.dispatchEvent(selector, type, { dataTransfer });
}

async function say(page, text) {
  await page.fill('#chat-text', text);
  await page.press('#chat-text', 'Enter');
}

scenario('browsing: search, download, folders, the grid, the preview and the QR code', async (context) => {
  const share = await Share.start(await sampleFiles());
  const browser = await launchBrowser(context);
  const page = await openPage(browser, share.url, { permissions: ['clipboard-read'] });
  assert.deepEqual(await downloadedBy(page, row(page, MARKUP_FILE).locator('.download')), [MARKUP_FILE, 'markup']);

  await page.fill('#search', 'ＮＯＴＥＳ');
  await sees(page, '找到 1 个项目');
  fs.writeFileSync(share.path('more notes.txt'), '');
  await sees(page, '找到 2 个项目'); // By itself, and still filtered.
  assert.deepEqual(await shownNames(page), ['more notes.txt', 'Notes.md']);
  await page.fill('#search', 'nothing');
  await sees(page, '没有找到匹配的文件');
  await page.fill('#search', '');

  await row(page, '相册').click({ button: 'right' });
  await page.getByRole('menuitem', { name: '打开' }).click();
  await page.waitForSelector('.grid-mode .thumbnail.loaded >> nth=3');
  assert.equal(await page.title(), '相册 #1 · Sorvique');
  await takePagePicture('share-web-grid', page);
  await page.getByTitle('预览 照片 3.png').click();
  await page.waitForSelector('#preview-image:visible');
  await takePagePicture('share-web-preview', page);
  assert.equal((await downloadedBy(page, page.getByText('下载原图')))[0], '照片 3.png');
  await page.keyboard.press('Escape');

  await page.click('#view-list');
  await row(page, '说明').locator('.download').focus();
  fs.rmSync(share.path('相册 #1/照片 1.png'));
  await sees(page, '4 个文件 · 1 个文件夹');
  assert.equal(await page.evaluate(() => document.activeElement.download), '说明.txt');
  assert.equal(await page.getAttribute('#file-list', 'data-view'), 'list');

  const address = `${share.url}${encodeURIComponent('相册 #1')}/`;
  await page.click('#qr-open');
  await page.locator('#qr-image').evaluate((image) => image.decode());
  await page.click('#qr-copy');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), address);
  assert.equal(await readQRCode(await takePagePicture('share-web-qr', page)), address);
  await page.keyboard.press('Escape');

  await page.getByLabel('打开文件夹 空').click();
  await sees(page, '这个文件夹还没有文件');
  await page.click('#refresh');
  await sees(page, '文件列表已刷新');
  await takePagePicture('share-web-empty', page);
  assert.deepEqual(page.errors, []);
});

scenario('a desktop and a phone upload, chat and send an attachment', async (context) => {
  const share = await Share.start(await sampleFiles());
  const browser = await launchBrowser(context);
  const [desk, phone] = [await openPage(browser, share.url), await openPage(browser, share.url, PHONE)];

  await pickFiles(desk, '#upload-shortcut', [textFile('上传 #1.txt', 'one'), textFile('con.txt', '')]);
  await sees(desk, '完成 1 个 · 失败 1 个');
  await sees(desk, '文件名不受支持，请重命名后重试');
  assert.equal(fs.readFileSync(share.path('上传 #1.txt'), 'utf8'), 'one');
  await dropFile(desk, '#drop', 'dropped.zip', 2_000_000);
  await sees(desk, '完成 1 个');
  await row(phone, 'dropped.zip').waitFor();

  await desk.click('#nickname-edit');
  await desk.fill('#nickname-input', MARKUP_NAME);
  await desk.getByText('保存昵称').click();
  await say(desk, '<script>alert(1)</script>\n第二行');
  await phone.waitForSelector('#show-chat .unread:text-is("1")');
  await takePagePicture('share-web-phone-files', phone);
  await phone.tap('#show-chat');
  await sees(phone, MARKUP_NAME);
  assert.equal(await phone.textContent('.bubble'), '<script>alert(1)</script>\n第二行');
  assert.match(await phone.textContent('#nickname'), /^访客 \d{8}$/);

  await say(phone, '收到，我把资料发给你。');
  await pickFiles(phone, '#chat-attach', [textFile(`附件 ${MARKUP_FILE}`, 'attached')]);
  await sees(phone, '已发送');
  assert.deepEqual(await downloadedBy(desk, desk.locator('a.bubble')), [`附件 ${MARKUP_FILE}`, 'attached']);
  await takePagePicture('share-web-phone-chat', phone);
  await takePagePicture('share-web-desktop', desk);
  assert.equal(await phone.evaluate(() => document.documentElement.scrollWidth), 390);

  await desk.click('#chat-collapse');
  await desk.reload();
  await desk.click('#chat-expand');
  await desk.waitForSelector('.message >> nth=2');
  assert.equal(await desk.textContent('#nickname'), MARKUP_NAME);
  await phone.tap('#show-files');
  await row(phone, '相册').tap();
  await phone.waitForSelector('.thumbnail.loaded >> nth=2');
  await takePagePicture('share-web-phone-grid', phone);
  assert.deepEqual([desk.errors, phone.errors], [[], []]);
});

scenario('names and messages that carry direction marks are shown in the order in which they are stored', async (context) => {
  const share = await Share.start({ '\u202egnp.exe': 'x', '报告\u2067.pdf': 'p', 'photo.png': await picture('white-black') });
  await share.post({ name: '\u202eTom', text: '看看 \u202egnp.exe 和 \u2067报告' });
  const page = await openPage(await launchBrowser(context), share.url);
  await sees(page, '[U+202E]Tom');
  assert.deepEqual((await shownNames(page)).toSorted(), ['photo.png', '[U+202E]gnp.exe', '报告[U+2067].pdf'].toSorted());
  assert.equal(await row(page, 'gnp').locator('b').textContent(), '[U+202E]gnp.exe');
  assert.deepEqual(await downloadedBy(page, row(page, 'gnp').locator('.download')), ['[U+202E]gnp.exe', 'x']);
  assert.equal(await page.textContent('.message .bubble'), '看看 [U+202E]gnp.exe 和 [U+2067]报告');

  await pickFiles(page, '#upload-shortcut', [textFile('\u202etxt.exe', 'x')]);
  await sees(page, '文件名不受支持，请重命名后重试');
  await sees(page, '[U+202E]txt.exe');
  await takePagePicture('share-web-direction-marks', page);
  assert.deepEqual(page.errors.filter((error) => !error.includes('status of 400')), []);
});

scenario('the page explains refusals, keeps its place in a long chat, and notices a restart', async (context) => {
  const share = await Share.start({ 'taken.txt': 'old' });
  for (let id = 1; id <= 200; id++) await share.post({ name: 'Tom', text: `消息 ${id}` });
  const page = await openPage(await launchBrowser(context), share.url);
  await pickFiles(page, '#choose-files', [textFile('taken.txt', 'new')]);
  await sees(page, '同名文件已存在，原文件未被覆盖');
  await dropFile(page, '#chat', 'huge', 104857601);
  await sees(page, '文件超过 100 MB');
  await say(page, '字'.repeat(1001));
  await sees(page, '消息最多1000个字符，请缩短后发送。');

  await sees(page, '已连接 · 最近200条');
  await page.locator('#chat-log').evaluate((log) => new Promise((resolve) => Object.assign(log, { onscroll: resolve, scrollTop: 500 })));
  await share.post({ name: 'Tom', text: 'the latest' });
  await sees(page, '1 条新消息 ↓');
  await takePagePicture('share-web-refusals', page);
  await page.click('#chat-latest');
  await page.waitForSelector('#chat-latest', { state: 'hidden' });
  assert.equal(await page.locator('.message').count(), 200);

  await share.program.kill();
  await sees(page, '连接中断，正在重试…');
  await share.start();
  await sees(page, '共享已重新启动，请刷新页面后发送。');
  assert.equal(await page.locator('.message').count(), 0);
  assert.ok(await page.isDisabled('#chat-send'));
});

scenario('a chat answer with a link that leaves the share is not shown', async (context) => {
  const share = await Share.start();
  const page = await openPage(await launchBrowser(context), share.url);
  await sees(page, '已连接');
  const list = JSON.parse((await share.request('GET /?im=chat')).text);
  const answerWith = async (path) => {
    const message = { id: 1, name: 'Tom', text: '', time: '', type: 'file', attachment: { name: 'a', size: 1, path } };
    await page.route(/im=chat/, (route) => route.fulfill({ json: { ...list, lastId: 1, messages: [message] } }));
    await Promise.all([page.waitForResponse(/im=chat/), page.dispatchEvent('#chat-retry', 'click')]);
  };
  for (const path of ['javascript:alert(1)', '//other.host/a', '\\\\other.host', '%2e%2e/a', 'a?im=chat', '%']) {
    await answerWith(path);
    await sees(page, '连接中断，正在重试…');
    assert.equal(await page.locator('.message').count(), 0, path);
  }
  await answerWith('a');
  await page.waitForSelector('a.bubble');
});

scenario('thirty phones that open a folder of sixty pictures at once all see their thumbnails in the end', async (context) => {
  const photos = {};
  const colours = ['skyblue-navy', 'gold-tomato', 'palegreen-teal', 'pink-purple'];
  const pictures = await Promise.all(colours.map(picture));
  for (let i = 0; i < 60; i++) photos[`照片 ${String(i + 1).padStart(2, '0')}.png`] = pictures[i % pictures.length];
  const share = await Share.start(photos);
  const browser = await launchBrowser(context);
  const started = Date.now();
  const phones = await Promise.all(Array.from({ length: 30 }, async () => {
    const phone = await browser.newPage({ ...PHONE, locale: 'zh-CN' });
    Object.assign(phone, { busy: 0, turnedAway: 0 });
    phone.on('response', (response) => {
      if (response.status() !== 503) return;
      phone.busy++;
      if (response.request().isNavigationRequest()) phone.turnedAway++;
    });
    await phone.goto(share.url);
    return phone;
  }));
  // A phone that was turned away at the door comes back by itself.
  const inView = (phone) =>
    phone.evaluate(() =>
      [...document.querySelectorAll('.thumbnail')].filter((thumbnail) => {
        // Inside the window, and inside the pane that scrolls.
        let [top, bottom] = [0, innerHeight];
        for (let box = thumbnail.parentElement; box; box = box.parentElement) {
          if (!/auto|scroll/.test(getComputedStyle(box).overflowY)) continue;
          const edges = box.getBoundingClientRect();
          [top, bottom] = [Math.max(top, edges.top), Math.min(bottom, edges.bottom)];
        }
        const edges = thumbnail.getBoundingClientRect();
        return edges.bottom > top && edges.top < bottom;
      }).map((thumbnail) => ({ loaded: thumbnail.classList.contains('loaded'), retries: Number(thumbnail.querySelector('img').dataset.retries ?? 0) })),
    ).catch(() => []); // While it loads again.
  const allInView = () => Promise.all(phones.map(inView));
  const allLoaded = (seen) => seen.every((thumbnails) => thumbnails.length > 0 && thumbnails.every(({ loaded }) => loaded));
  const settle = async (what) => {
    await desktop.until(what, async () => allLoaded(await allInView()), 90_000).catch(() => {});
    const seen = await allInView();
    const thumbnails = seen.flat();
    const figures = {
      pages: seen.filter((page) => page.length > 0).length,
      inView: thumbnails.length,
      loaded: thumbnails.filter(({ loaded }) => loaded).length,
      retried: thumbnails.reduce((sum, { retries }) => sum + retries, 0),
      mostRetries: Math.max(0, ...thumbnails.map(({ retries }) => retries)),
      busyAnswers: phones.reduce((sum, { busy }) => sum + busy, 0),
      pagesTurnedAway: phones.reduce((sum, { turnedAway }) => sum + turnedAway, 0),
      ms: Date.now() - started,
    };
    console.log(what, JSON.stringify(figures));
    assert.deepEqual([figures.pages, figures.loaded], [phones.length, figures.inView], what);
    return figures;
  };
  assert.ok((await settle('the first screen')).busyAnswers > 0, 'the server was never full');
  // Scrolled all together to the last pictures, which load only now.
  await Promise.all(phones.map((phone) => phone.locator('.thumbnail').last().scrollIntoViewIfNeeded()));
  await settle('the last screen');
  await takePagePicture('share-web-crowd', phones.at(-1));

  // While eight downloads hold the share, a page that is opened waits for its turn, and a refresh gives up in the end.
  const [phone, ...others] = phones;
  await Promise.all(others.map((other) => other.close()));
  const held = [];
  while (held.length < 8) held.push(await share.beginEndlessUpload(`/held-${held.length}`));
  await phone.click('#refresh');
  await phone.getByText('共享正忙，请稍后重试').waitFor({ timeout: 60_000 });
  const newcomer = await browser.newPage(PHONE);
  assert.equal((await newcomer.goto(share.url)).status(), 503);
  await sees(newcomer, '共享繁忙，请稍后重试');
  for (const socket of held) socket.destroy();
  await newcomer.waitForSelector('.thumbnail.loaded');
});
