// The control kit's gallery window, driven by real input; run at two DPIs.
import assert from 'node:assert/strict';
import path from 'node:path';
import readline from 'node:readline';
import * as desktop from './desktop.js';
import { scenario, startWindowsProgram } from './program.js';

const { at, click, press, scaled, until, waitForWindow } = desktop;
const control = (name) => waitForWindow({ name });

async function openGallery(context) {
  const child = startWindowsProgram(path.join(desktop.BUILD, 'tests/uikit/gallery.exe'), [], { stdio: ['ignore', 'pipe', 'inherit'] });
  const reports = [];
  readline.createInterface(child.stdout).on('line', (line) => reports.push(line));
  const window = await waitForWindow({ text: '控件一览' });
  context.after(async () => {
    child.kill('SIGKILL');
    await desktop.waitForNoWindow({ process: window.process });
  });
  await desktop.waitForActive(window);
  return { window, reports, expect: (line) => until(`"${line}"`, () => reports.at(-1) === line) };
}

/** The span of what differs from the white fill between a combo's text and its frame: its arrow. */
async function arrowWidth(combo) {
  const inset = scaled(4);
  const area = { x: combo.x + combo.width - scaled(22), y: combo.y + inset, width: scaled(18), height: combo.height - 2 * inset };
  const picture = await desktop.readScreen(area);
  const drawn = Array.from({ length: picture.width }, (_, x) => x).filter((x) =>
    Array.from({ length: picture.height }, (_, y) => picture.pixel(x, y)).some((pixel) => pixel !== 0xffffff));
  return drawn.length && drawn.at(-1) - drawn[0] + 1;
}

scenario('the mouse and the keyboard work every control', async (context) => {
  const { window, expect } = await openGallery(context);
  const combo = await control('Combo');
  assert.equal(combo.height, scaled(31));
  const arrow = await arrowWidth(combo); // Six design pixels and the pen's width.
  assert.ok(arrow >= scaled(6) && arrow <= scaled(9), `an arrow ${arrow} pixels wide`);
  await click(await control('Normal'));
  await expect('Normal');
  await click(await control('Check'));
  await expect('check true');
  await press('space');
  await expect('check false');
  await press('Return');
  await expect('Primary');
  await press('Escape');
  await expect('Flat');

  await click(at(await control('Segments'), 90, 14));
  await expect('segment 1');
  await press('Right', 'Right');
  await expect('segment 2');
  const slider = await control('Slider');
  await desktop.drag(slider, at(slider, 300, 60));
  await expect('slider 100');
  await press('Left');
  await expect('slider 99');
  await click(at(await control('Spin'), 66, 4));
  await expect('spin 101');
  await press('Down', 'Down');
  await expect('spin 99');
  await desktop.takePicture(`gallery-${desktop.DPI}`, window);

  await click(await control('Combo'));
  await waitForWindow({ class: 'ComboLBox' });
  await press('Down');
  await expect('combo F1');
  await desktop.takePicture(`gallery-combo-${desktop.DPI}`, window);
  await press('Return'); // Closes the list, and is not the default button's.
  await desktop.waitForNoWindow({ class: 'ComboLBox' });
  await expect('combo F1');
});

scenario('Tab reaches everything that is enabled, in order, and scrolls it into view', async (context) => {
  const { window } = await openGallery(context);
  const unnamed = undefined;
  const order = ['Primary', 'Selected', 'Dark', 'Flat', 'Minus', 'Cross', 'Swatch', 'Ask', 'Question', 'Throw', 'Check',
    ...Array(3).fill(unnamed), 'Segments', ...Array(4).fill(unnamed), 'Edit', 'Number', 'Spin', 'Combo', 'Slider',
    'ListBox', 'Memo', 'ListView'];
  for (const name of order) {
    await press('Tab');
    if (name) await desktop.waitForFocus(await control(name));
  }
  const [box, list] = [await control('Box'), await control('ListView')];
  assert.ok(list.y + list.height <= box.y + box.height);
  await desktop.takePicture(`gallery-scrolled-${desktop.DPI}`, window);
  await press('Tab');
  await desktop.waitForFocus(await control('Normal'));
  await press('shift+Tab');
  await desktop.waitForFocus(list);
});

scenario('the wheel over an input scrolls the page and changes no value', async (context) => {
  const { reports } = await openGallery(context);
  for (const name of ['Number', 'Spin', 'Combo', 'Slider']) {
    const input = await control(name);
    const movedTo = (y) => until(`${name} at ${y}`, async () => (await control(name)).y === y);
    await desktop.wheel(input, 1);
    await movedTo(input.y - 3 * scaled(18));
    await desktop.wheel(await control(name), -1);
    await movedTo(input.y);
  }
  assert.deepEqual(reports, []);

  const box = await control('Box');
  const bar = { x: box.x + box.width - scaled(8), y: box.y + scaled(40) };
  await desktop.drag(bar, { x: bar.x, y: 1070 });
  await until('the end of the page', async () => {
    const list = await control('ListView');
    return Math.abs(box.y + box.height - list.y - list.height - scaled(14 + 16)) <= 1;
  });
});

scenario('dialogs are modal and answer, and a handler that throws shows its message', async (context) => {
  const { window, expect } = await openGallery(context);
  await click(await control('Ask'));
  const dialog = await waitForWindow({ text: '文字标注' });
  await desktop.waitForActive(dialog);
  await waitForWindow({ handle: window.handle, enabled: false });
  await desktop.type('abc');
  await desktop.takePicture(`gallery-input-${desktop.DPI}`, dialog);
  await press('Return');
  await expect('text abc');

  await click(await control('Question'));
  await desktop.waitForActive(await waitForWindow({ text: '删除文件' }));
  await press('Return');
  await expect('answer false');

  await click(await control('Throw'));
  const message = await waitForWindow({ text: '出错了' });
  await desktop.waitForActive(message);
  await press('Return');
  await waitForWindow({ handle: window.handle, enabled: true });
  await click(await control('Normal'));
  await expect('Normal');
});
