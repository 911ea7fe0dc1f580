// A damaged file beside the program, or a bad value in config.json, turns off at most its own feature.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import * as settings from './support/settings.js';
import * as shots from './support/screenshots.js';

const WIDGET = { class: 'Vendrel.V16.Widget' };
const clock = (x) => ({ id: `clock${x}`, template: 0, x, y: 300, enabled: true });
const CATALOGUE = 'assets/clocks.json';
const MANIFEST = 'assets/cursors/manifest.json';
const PICTURE = 'assets/cursors/0/00.png';

const damages = [
  { name: 'a clock entry that is no object', config: { widgets: { instances: [1, clock(300)] } }, clocks: 1 },
  { name: 'a damaged clock catalogue', file: CATALOGUE, bytes: '[', problem: '桌面时钟暂不可用：时钟目录 {} 格式无效' },
  { name: 'a missing clock catalogue', file: CATALOGUE, problem: '桌面时钟暂不可用：时钟目录 {} 无法读取：' },
  { name: 'a clock catalogue of the wrong shape', file: CATALOGUE, bytes: '[["a", "b", "c"]]', problem: '桌面时钟暂不可用：时钟目录应包含 36 种样式：{}' },
  { name: 'a damaged cursor manifest, themes off', file: MANIFEST, bytes: '{', problem: '鼠标主题暂不可用：光标主题清单 {} 格式无效', clocks: 1 },
  { name: 'a missing cursor manifest, themes off', file: MANIFEST, problem: '鼠标主题暂不可用：光标主题清单 {} 无法读取：', clocks: 1 },
  { name: 'a theme picture that is no PNG', file: PICTURE, bytes: 'not a picture', cursors: true, problem: '鼠标主题暂不可用：光标图片 {} 无法读取：', clocks: 1 },
];

for (const { name, config = {}, file, bytes, problem, cursors = false, clocks = 0 } of damages) {
  scenario(`${name}: the program starts with its tray, hot keys and other tools, and names the file once`, async () => {
    const program = new Program({
      config: { widgets: { instances: [clock(300)] }, cursor: { enabled: cursors, selected: 0 }, ...config },
    });
    if (file && bytes === undefined) fs.rmSync(program.path(file));
    else if (file) program.write(file, bytes);
    await program.start();
    await desktop.focusDesktop();

    if (problem) {
      const [before, after] = problem.split('{}');
      const balloon = await program.waitForBalloon(/暂不可用/);
      assert.ok(balloon.startsWith(`${before}${desktop.windowsPath(program.path(file))}${after}`), balloon);
    }
    assert.equal((await desktop.findWindows({ ...WIDGET, visible: undefined })).length, clocks);

    await shots.openSelector();
    await desktop.press('Escape');
    await desktop.waitForNoWindow(shots.SELECTOR);
    await program.clickTrayIcon();
    await settings.waitForEntry('录像列表');
    for (const [entry, page] of [['桌面时钟', 'clocks'], ['鼠标样式', 'cursors']]) {
      await settings.showEntry(entry);
      await desktop.takePicture(`damaged-${name.replace(/\W+/g, '-')}-${page}`);
    }
    assert.equal(program.balloons().length, problem ? 1 : 0);
    assert.equal(await program.quit(), 0);
  });
}
