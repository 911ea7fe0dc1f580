// The staged program in a fresh portable folder.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { test } from 'node:test';
import * as desktop from './desktop.js';

const LEFT_BY_RUNS = new Set(['data', 'screenshots', 'recordings']);
const installed = new Set();

/**
 * A Windows process; `exited` resolves with its exit code. Wine's messages about it go to the test's output. A `prefix`
 * is a Linux command that starts it, such as a tracer.
 */
export function startWindowsProgram(file, args = [], { prefix = [], ...options } = {}) {
  const [command, ...rest] = [...prefix, 'wine', desktop.windowsPath(file), ...args];
  const child = spawn(command, rest, { stdio: ['ignore', 'ignore', 'inherit'], ...options });
  child.exited = new Promise((resolve) => child.on('exit', resolve));
  return child;
}

export class Program {
  #children = [];

  /** `config` is config.json's content: an object, or its text. */
  constructor({ config, from = path.join(desktop.BUILD, 'stage'), prefix = 'program-' } = {}) {
    this.folder = fs.mkdtempSync(path.join(desktop.DRIVE_C, prefix));
    fs.cpSync(from, this.folder, { recursive: true, filter: (file) => !LEFT_BY_RUNS.has(path.relative(from, file)) });
    if (config !== undefined) this.write('data/config.json', typeof config === 'string' ? config : JSON.stringify(config));
    installed.add(this);
  }

  path = (...parts) => path.join(this.folder, ...parts);
  list = (folder) => (fs.existsSync(this.path(folder)) ? fs.readdirSync(this.path(folder)).sort() : []);
  config = () => JSON.parse(fs.readFileSync(this.path('data/config.json'), 'utf8'));

  write(file, content) {
    fs.mkdirSync(path.dirname(this.path(file)), { recursive: true });
    fs.writeFileSync(this.path(file), content);
  }

  /** Starts the program without waiting for anything. */
  launch(args = [], options = {}) {
    const child = startWindowsProgram(this.path('Vendrel.exe'), args, { cwd: this.folder, ...options });
    this.#children.push(child);
    return child;
  }

  /** Starts the program and waits until its first tick has registered the hot keys. */
  async start(args = [], options = {}) {
    const WM_NULL = 0;
    desktop.forgetRecordedCalls();
    this.child = this.launch(args, options);
    this.tray = await desktop.until('the tray icon', () => desktop.recordedCalls('TrayAdd')[0]);
    this.process = this.tray.process;
    this.mainWindow = await desktop.waitForWindow({ class: 'Vendrel.Main', process: this.process, visible: false });
    await desktop.until('the first tick', () => desktop.recordedCalls('HotkeysReset').length);
    await desktop.send(this.mainWindow, WM_NULL); // Answered once that tick is over.
    return this;
  }

  balloons = () => desktop.recordedCalls('Balloon').map(({ text }) => text);
  waitForBalloon = (pattern) => desktop.until(`a balloon ${pattern}`, () => this.balloons().find((text) => pattern.test(text)));

  #trayIcon = () => desktop.waitForWindow({ class: '__winex11_tray_icon' });

  clickTrayIcon = async () => desktop.click(await this.#trayIcon());

  openTrayMenu = async () => desktop.rightClick(await this.#trayIcon());

  async chooseFromTrayMenu(caption) {
    await this.openTrayMenu();
    await desktop.chooseMenuItem(caption);
  }

  /** Exits through the tray menu, and gives the exit code. */
  async quit() {
    await this.chooseFromTrayMenu('退出');
    return this.waitForExit();
  }

  async waitForExit() {
    await desktop.until('the program to end', () => this.child.exitCode !== null || this.child.signalCode !== null);
    return this.child.exitCode;
  }

  /** Ends it at once, as a crash would. */
  async kill() {
    for (const child of this.#children) child.kill('SIGKILL');
    await Promise.all(this.#children.map((child) => child.exited));
    if (this.process) await desktop.waitForNoWindow({ process: this.process, visible: undefined });
  }
}

/** A test that ends the programs it made, and keeps a picture of the screen in build/pictures/ when it fails. */
export function scenario(name, body) {
  test(name, async (context) => {
    try {
      await body(context);
    } catch (error) {
      context.diagnostic(await desktop.takePicture(`failed-${name.replace(/\W+/g, '-').slice(0, 80)}`));
      throw error;
    } finally {
      for (const program of installed) await program.kill();
      installed.clear();
    }
  });
}

/** A TCP port of 127.0.0.1 that is free now. */
export function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}
