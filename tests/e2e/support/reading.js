// Reading QR codes and text from a screenshot, with pictures of both windows in build/pictures/; run at two DPIs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { inspect } from 'node:util';
import * as desktop from './desktop.js';
import { scenario } from './program.js';
import * as screenshots from './screenshots.js';

const TEXTS = ['https://example.com/下班?at=18', '会议室 Wi-Fi：访客网络'];
// Large enough for the result window: an X window manager, unlike Windows, keeps the full-screen overlay above it. At
// 200 % that window is larger, and the editor's tools must still fit below the area, above the taskbar.
const AREA = desktop.DPI > 144 ? { x: 250, y: 24, width: 1000, height: 720 } : { x: 300, y: 170, width: 800, height: 600 };
const QR_WINDOW = { name: 'ScreenshotQRCodeResults' };
const TEXT_DIALOG = { text: '文字标注' };
const WM_CLOSE = 0x10;
const OCR_WINDOW = { name: 'OCRResultWindow' };

screenshots.showKnownPicture(async (file) => {
  for (const [index, text] of TEXTS.entries()) {
    await desktop.run('qrencode', ['-s', 5, '-o', `${file}.code.png`, text]);
    await desktop.run('convert', [file, `${file}.code.png`, '-geometry', `+${130 + 530 * index}+90`, '-composite', file]);
  }
});

const control = (name) => desktop.waitForWindow({ name });
const waitForText = (name, text) => desktop.until(text, async () => (await desktop.textOf(await control(name))) === text);
const waitForClipboard = (text) => desktop.until(`${text} on the clipboard`, async () => (await desktop.probe('clipboardText')) === text);

scenario('the codes of a screenshot are listed, opened and copied', async () => {
  await screenshots.startProgram();
  await screenshots.editArea(AREA);
  await screenshots.clickButton('二维码');
  await desktop.waitForActive(await desktop.waitForWindow(QR_WINDOW));
  await waitForText('QRCodeText', TEXTS[0]);
  await desktop.click(await control('QRCodeOpenURL'));
  const opened = await desktop.until('the link to open', () => desktop.recordedCalls('ShellExecute')[0]);
  assert.deepEqual([opened.verb, opened.file], ['open', TEXTS[0]]);

  await desktop.click(desktop.at(await control('QRCodeChoices'), 40, 28));
  await waitForText('QRCodeText', TEXTS[1]);
  await desktop.waitForWindow({ name: 'QRCodeOpenURL', enabled: false });
  await desktop.click(await control('QRCodeCopy'));
  await waitForClipboard(TEXTS[1]);
  await desktop.takePicture(`qr-${desktop.DPI}`);

  await desktop.press('Escape');
  await desktop.waitForNoWindow({ ...QR_WINDOW, visible: undefined });
  await desktop.waitForWindow(screenshots.EDITOR);
});

scenario('a missing QR library is reported until it is back', async () => {
  const program = await screenshots.startProgram();
  const library = fs.readFileSync(program.path('Pextral.dll'));
  fs.rmSync(program.path('Pextral.dll'));
  await screenshots.editArea(AREA);
  for (const text of ['缺少离线二维码组件 Pextral.dll，请重新解压完整程序。', TEXTS[0]]) {
    await screenshots.clickButton('二维码');
    await waitForText('QRCodeText', text);
    await desktop.click(await desktop.waitForWindow({ text: '关闭', within: await desktop.waitForWindow(QR_WINDOW) }));
    await desktop.waitForNoWindow(QR_WINDOW);
    program.write('runtime/qr/Pextral.dll', library);
  }
});

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const { height: HIGH } = desktop.WORK_AREA;
// Tiny at each corner and in the middle, and the whole screen, where the tools have to lie over the picture.
const AREAS = [
  { x: 20, y: 20, width: 320, height: 100 }, { x: 1580, y: 20, width: 320, height: 100 },
  { x: 20, y: HIGH - 120, width: 320, height: 100 }, { x: 1580, y: HIGH - 120, width: 320, height: 100 },
  { x: 800, y: 400, width: 320, height: 100 }, { x: 0, y: 0, width: 1919, height: 1079 },
];

async function waitClearOfTools(query) {
  const [window, tools] = [await desktop.waitForWindow(query), await desktop.waitForWindow(screenshots.TOOLS)];
  assert.ok(!overlap(window, tools) && desktop.isInWorkArea(window), inspect({ window, tools }));
  return window;
}

scenario('the windows that the tools open keep clear of them, wherever the screenshot is', async () => {
  const program = await screenshots.startProgram();
  fs.cpSync(path.join(desktop.STANDINS, 'python'), program.path('runtime/python'), { recursive: true });
  for (const [index, area] of AREAS.entries()) {
    await screenshots.editArea(area);
    await screenshots.clickButton('提取文本');
    const ocr = await waitClearOfTools(OCR_WINDOW);
    await waitForText('OCRResultText', `图片尺寸 ${area.width}×${area.height}\r\n第二行`);
    await desktop.takePicture(`ocr-clear-${index}-${desktop.DPI}`);
    await desktop.post(ocr, WM_CLOSE);
    await desktop.waitForNoWindow(OCR_WINDOW);

    await screenshots.clickButton('二维码');
    const qr = await waitClearOfTools(QR_WINDOW);
    await desktop.post(qr, WM_CLOSE);
    await desktop.waitForNoWindow(QR_WINDOW);

    await screenshots.clickTile('text');
    await desktop.click({ x: area.x + 40, y: area.y + 40 });
    await desktop.waitForActive(await waitClearOfTools(TEXT_DIALOG));
    await desktop.takePicture(`text-clear-${index}-${desktop.DPI}`);
    await desktop.press('Escape');
    await desktop.waitForNoWindow(TEXT_DIALOG);
    await screenshots.clickButton('关闭');
    await desktop.waitForNoWindow(screenshots.TOOLS);
  }
});

scenario('text is read once the component is installed, and copied', async () => {
  const program = await screenshots.startProgram();
  await screenshots.editArea({ x: 20, y: 20, width: 320, height: 100 }); // Small, so that the result window has room beside its tools.
  await screenshots.clickButton('提取文本');
  await program.waitForBalloon(/^请先到截屏设置点击“安装 \/ 修复组件”。$/);

  fs.cpSync(path.join(desktop.STANDINS, 'python'), program.path('runtime/python'), { recursive: true });
  await screenshots.clickButton('提取文本');
  await desktop.waitForActive(await desktop.waitForWindow(OCR_WINDOW));
  const text = '图片尺寸 320×100\r\n第二行';
  await waitForText('OCRResultText', text);
  assert.deepEqual(program.list('data/Sessions'), []);
  await desktop.click(await desktop.waitForWindow({ text: '复制全部文本' }));
  await waitForClipboard(text);
  await desktop.takePicture(`ocr-${desktop.DPI}`);
});
