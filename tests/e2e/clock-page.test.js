// The clock page and the layout editor, as a user works them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as page from './support/clock-page.js';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import * as settings from './support/settings.js';

const { control } = settings;
const WIDGET = { class: 'Vendrel.V16.Widget' };
const configText = (program) => fs.readFileSync(program.path('data/config.json'), 'utf8');
const savedClock = (program, check) => desktop.until('the clock to be saved', () => page.storedClocks(program).find(check));

scenario('a new user switches on a countdown clock, enters hours and pay, and sees it on the desktop', async () => {
  const program = await new Program().start();
  const place = { x: 80, y: 80, width: 125, height: 70 };
  const bare = await desktop.readScreen(place);
  await settings.openSettings(program, '桌面时钟');
  assert.equal((await control('ClockArrange')).enabled, false);
  await page.chooseFilter('下班倒计时');
  await desktop.click(desktop.at(await control('ClockCard4'), 158, 15));
  await settings.retype(await page.reveal('ClockWorkStart'), '8:30');
  await settings.retype(await page.reveal('ClockWorkEnd'), '17:30');
  await settings.retype(await page.reveal('ClockWorkPay'), '420.5');
  await settings.save();

  const { template, start, end, morning, afternoon, pay } = await savedClock(program, ({ enabled }) => enabled);
  assert.deepEqual([template, start, end, morning, afternoon, pay], [12, 510, 1050, 210, 270, 42050]);
  assert.equal(page.storedClocks(program).length, 1); // Not the dial face on which the page opened.
  await desktop.waitForWindow({ ...WIDGET, ...place });
  await desktop.until('the clock to be drawn', async () => !(await desktop.readScreen(place)).data.equals(bare.data));
});

scenario('invalid input writes nothing, and neither does cancelling', async () => {
  const program = await new Program(page.withClocks({ id: 'a', template: 11, enabled: true })).start();
  await desktop.rightClick(await desktop.waitForWindow(WIDGET));
  await desktop.chooseMenuItem('配置此时钟');
  await settings.waitForSettings();
  await settings.retype(await page.reveal('ClockWorkPay'), '-1');
  const before = configText(program);
  await settings.save();
  await settings.dismissMessage('请输入有效的每日工资');
  assert.equal(configText(program), before);

  await settings.waitForSettings();
  await desktop.click(await page.reveal('ClockDelete'));
  await desktop.waitForWindow({ name: 'ClockArrange', enabled: false });
  await settings.cancel();
  assert.equal(configText(program), before);
  assert.equal((await desktop.findWindows(WIDGET)).length, 1);
});

scenario('a clock dragged while the page is open keeps its place through a save', async () => {
  const program = await new Program(page.withClocks({ id: 'a', template: 24, enabled: true })).start();
  await settings.openSettings(program, '桌面时钟');
  await desktop.click(await page.reveal('ClockTheme'));
  await desktop.waitForWindow({ class: 'ComboLBox' });
  await desktop.press('End', 'Return');
  await desktop.waitForNoWindow({ class: 'ComboLBox' });
  const widget = await desktop.waitForWindow(WIDGET);
  await desktop.drag(widget, { ...widget, x: 280, y: 180 });
  const dragged = await savedClock(program, ({ x }) => x === 280);

  await settings.save();
  assert.deepEqual(await savedClock(program, ({ theme }) => theme === 2), { ...dragged, theme: 2 });
});

scenario('the layout editor moves, resizes and configures a clock, but only when it is saved', async () => {
  await page.setWallpaper('#206040', '#206040');
  const program = await new Program(page.withClocks({ id: 'a', template: 17, enabled: true })).start();
  await settings.openSettings(program, '桌面时钟');
  const before = configText(program);
  await page.openStage();
  await desktop.until('the wallpaper', async () => (await desktop.screenPixel({ x: 900, y: 500 })) === 0x206040);
  await desktop.drag({ x: 100, y: 100 }, { x: 700, y: 700 });
  await desktop.press('Escape');
  await desktop.waitForNoWindow({ name: 'ClockLayoutStage' });
  await settings.waitForSettings();
  assert.equal(configText(program), before);

  await page.openStage();
  await desktop.drag({ x: 100, y: 100 }, { x: 320, y: 220 });
  await desktop.drag({ x: 425, y: 270 }, { x: 475, y: 270 }); // The bottom-right handle.
  await page.openClockDialog({ x: 350, y: 250 });
  await desktop.click(desktop.at(await control('ClockDraftSections'), 68, 13));
  await settings.retype(await control('ClockDraftMinutes'), '1');
  await settings.retype(await control('ClockDraftSeconds'), '30');
  await desktop.press('Return');
  await desktop.waitForNoWindow({ name: 'ClockDraftDialog' });
  await desktop.click(await control('ClockLayoutSave'));

  const { x, y, scale, duration } = await savedClock(program, ({ x }) => x === 300);
  assert.deepEqual({ x, y, scale, duration }, { x: 300, y: 200, scale: 140, duration: 90_000 });
  await desktop.waitForWindow({ ...WIDGET, x, y, width: 175, height: 98 });
});
