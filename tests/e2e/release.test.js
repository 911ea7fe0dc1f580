// The portable ZIP, unpacked where a user might put it, and the component installer in it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import * as settings from './support/settings.js';

const zip = path.join(desktop.DRIVE_C, 'Vendrel.zip');
await desktop.run(path.join(desktop.ROOT, 'scripts/package.sh'), [zip]);
await desktop.run('unzip', ['-q', zip, '-d', path.join(desktop.DRIVE_C, 'unpacked')]);

const unpack = (config) => new Program({ from: path.join(desktop.DRIVE_C, 'unpacked/Vendrel'), prefix: '我的 工具 (便携) ', config });

// Wine's cmd ignores chcp: it takes the script for code page 437, and only a terminal gets that text without loss.
function install(program, component) {
  const command = `stty cols 1000; wine cmd /c Install-Components.cmd ${component} '<nul'`;
  const { status, stdout } = spawnSync('script', ['-qec', command, '/dev/null'], { cwd: program.folder, stdio: ['ignore', 'pipe', 'inherit'] });
  const output = spawnSync('iconv', ['-c', '-f', 'UTF-8', '-t', 'CP437'], { input: stdout }).stdout.toString();
  return { status, output };
}

scenario('the ZIP holds the product and nothing else, and runs where it is unpacked', async () => {
  const program = unpack({ widgets: { instances: [{ template: 24, enabled: true }] } });
  assert.deepEqual(program.list('.'), [
    'Castrelle.dll', 'Install-Components.cmd', 'Pextral.dll', 'Vendrel.exe', 'assets', 'data', 'licenses', 'portable.ini', 'tools', 'web',
  ]);
  assert.equal(program.list('licenses').length, 6);
  for (const notice of program.list('licenses'))
    assert.match(fs.readFileSync(program.path('licenses', notice), 'utf8'), /permission/i, notice);

  await program.start();
  await desktop.waitForWindow({ class: 'Vendrel.V16.Widget' });
  await settings.openSettings(program);
  await desktop.click(await settings.control('InstallOCR'));
  const { file, parameters, folder } = await desktop.until('the installer', () => desktop.recordedCalls('ShellExecute')[0]);
  const root = desktop.windowsPath(program.folder);
  assert.deepEqual([file, parameters, folder], [`${root}\\Install-Components.cmd`, 'OCR', root]);
  await settings.save();
  await desktop.until('the saved settings', () => program.config().tools.Screenshot.Directory === 'screenshots');
  assert.equal(await program.quit(), 0);
});

scenario('the installer succeeds only for a component that is there, and says what is missing', async () => {
  const program = unpack();
  const expect = (component, status, message) => {
    const result = install(program, component);
    assert.match(result.output, message);
    assert.equal(result.status, status, result.output);
  };
  expect('Other', 2, /用法/);
  expect('Recording', 0, /录屏组件已就绪/);
  expect('OCR', 1, /识字组件没有安装成功/); // Wine's PowerShell does nothing, and reports success.
  program.write('runtime/live/srs.exe', '');
  expect('Live', 1, /缺少文件: runtime\\live\\lighttpd\.exe/);
  program.write('runtime/live/lighttpd.exe', '');
  expect('Live', 0, /直播组件已就绪/);

  const library = path.join(desktop.DRIVE_C, 'windows/system32/mfreadwrite.dll');
  fs.renameSync(library, `${library}.away`);
  try {
    expect('Recording', 1, /媒体功能包/);
    expect('Live', 1, /媒体功能包/);
  } finally {
    fs.renameSync(`${library}.away`, library);
  }
});
