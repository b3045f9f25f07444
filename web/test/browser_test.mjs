// The browser build in headless Chromium, on a fresh profile: the page loads to the menu, touches
// go through the menu to parking level 1, the on-screen pedals park the car for first place, and
// after a reload the first place is still stored.
//   node web/test/browser_test.mjs [--build build-web] [--screenshot FILE] [--fps SECONDS]
// --fps also measures frames per second at 1280 × 720 in free ride and in the championship.
// Exit status 0 when every check held, 1 otherwise.
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const build = option('--build', 'build-web');
const screenshot = option('--screenshot', null);
const fpsSeconds = Number(option('--fps', 0));
const port = 18000 + (process.pid % 1000);
const origin = `http://localhost:${port}`;

function fail(why) {
  throw new Error(why);
}

// Asks the game what a script's check would see (app/web/Browser.h lists the questions), several
// questions in one call so the answers belong to one frame.
async function queries(page, list, nextFrame = false) {
  const answers = await page.evaluate(
    async ([l, wait]) => {
      if (wait) await new Promise((r) => requestAnimationFrame(r));
      return typeof Module !== 'undefined' && Module.calledRun
        ? l.map((w) => Module.ccall('velkor_query', 'string', ['string'], [w])) : l.map(() => 'null');
    },
    [list, nextFrame]);
  return answers.map((a) => JSON.parse(a));
}

async function query(page, what) {
  return (await queries(page, [what]))[0];
}

async function until(page, what, test, seconds, why) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await query(page, what);
    if (test(last)) return last;
    await sleep(50);
  }
  fail(`${why}: "${what}" is ${JSON.stringify(last)} after ${seconds} s`);
}

const shown = (r) => r && r.w !== undefined;

// The centre of a shown UI object in page pixels.
async function centre(page, selector) {
  const r = await until(page, `rect ${selector}`, shown, 20, `${selector} is not shown`);
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (r.x + r.w / 2) * box.width, y: box.y + (r.y + r.h / 2) * box.height };
}

// A finger on the screen, through the browser's own touch events.
class Finger {
  constructor(cdp, id) {
    this.cdp = cdp;
    this.id = id;
  }
  async down(at) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: this.id }] });
  }
  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

async function tap(page, cdp, selector) {
  const finger = new Finger(cdp, 1);
  await finger.down(await centre(page, selector));
  await sleep(120);
  await finger.up();
  console.log(`tap ${selector}`);
}

async function openPage(page, args) {
  const start = Date.now();
  await page.goto(`${origin}/velkor.html${args ? '?args=' + encodeURIComponent(args) : ''}`);
  await until(page, 'scene', (s) => s !== null, 60, 'the game did not start');
  // The first frames draw after the scene loads; count it as shown once one more frame passed.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return (Date.now() - start) / 1000;
}

async function framesPerSecond(page, seconds) {
  return page.evaluate(
    (s) => new Promise((resolve) => {
      let n = 0;
      const start = performance.now();
      const count = (t) => {
        ++n;
        if (t - start < s * 1000) requestAnimationFrame(count);
        else resolve((n - 1) / ((t - start) / 1000));
      };
      requestAnimationFrame(count);
    }),
    seconds);
}

// Parking: one finger on the gas, then on the brake, as a player would. The speed wanted falls
// with the distance left to the bay's centre, so the car stops in it; the frames come slowly in a
// software-drawn browser, so the brake starts a little early.
async function park(page, cdp, shot) {
  const gas = new Finger(cdp, 2), brake = new Finger(cdp, 3);
  const gasAt = await centre(page, 'CAR_CONTROLS/GAS');
  const brakeAt = await centre(page, 'CAR_CONTROLS/BRAKE');
  const [bay, start] = await queries(page, ['position finish_check', 'position RovakCarControllerV2']);
  if (!Array.isArray(bay)) fail(`no parking bay: ${JSON.stringify(bay)}`);
  const along = [bay[0] - start[0], bay[2] - start[2]];
  const length = Math.hypot(along[0], along[1]);
  const u = [along[0] / length, along[1] / length];
  let pedal = null;
  const press = async (which) => {
    if (pedal === which) return;
    if (pedal === 'gas') await gas.up();
    if (pedal === 'brake') await brake.up();
    if (which === 'gas') await gas.down(gasAt);
    if (which === 'brake') await brake.down(brakeAt);
    pedal = which;
  };
  // A pedal takes effect a frame or two after the finger moves: steer by where the car will be
  // two of the slowest recent frames on (a frame moves the game on by a third of a second at most).
  const frames = [];
  let last = Date.now();
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    const [finish, failed, car, kmh] = await queries(page, ['field GAME_MANAGER.PARKOVKA_FINISH',
      'field GAME_MANAGER.PARKOVKA_FALIED', 'position RovakCarControllerV2', 'field RovakCarControllerV2.my_speed'], true);
    if (finish === 2) break;
    if (failed !== 0) fail(`the parking run failed (PARKOVKA_FALIED ${failed})`);
    const now = Date.now();
    frames.push(Math.min((now - last) / 1000, 1 / 3));
    if (frames.length > 20) frames.shift();
    last = now;
    const left = (bay[0] - car[0]) * u[0] + (bay[2] - car[2]) * u[1];  // metres to the bay's centre
    const ahead = left - (Math.max(kmh, 0) / 3.6) * 2 * Math.max(...frames);
    const wanted = Math.min(28, 3.6 * Math.sqrt(2 * 4 * Math.max(ahead - 2, 0)));  // km/h, braking at 4 m/s²
    if (kmh > wanted + 1 || (left < 2 && kmh > 0.5)) await press('brake');
    else if (kmh < wanted - 2 && left > 2) await press('gas');
    else await press(null);
    if (shot && left < length / 2) {  // the running game, halfway to the bay
      await page.screenshot({ path: shot });
      shot = null;
    }
    if (process.env.VERBOSE) console.log(`${left.toFixed(2)} m to go, ${kmh.toFixed(1)} km/h, ${pedal}`);
  }
  await press(null);
  await until(page, 'field GAME_MANAGER.PARKOVKA_FINISH', (f) => f === 2, 10, 'the car did not finish');
}

async function main() {
  const server = spawn('python3', [new URL('../serve.py', import.meta.url).pathname, build, String(port)], { stdio: ['ignore', 'ignore', 'inherit'] });
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
  });
  try {
    // The server is up once it answers.
    for (let i = 0; ; ++i) {
      try {
        await fetch(`${origin}/velkor.html`, { method: 'HEAD' });
        break;
      } catch (e) {
        if (i > 100) fail('the page server did not start');
        await sleep(100);
      }
    }
    // A smaller page for the drive: software WebGL draws it faster, and more frames steer better.
    const context = await browser.newContext({ viewport: { width: 800, height: 450 }, hasTouch: true });
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') console.log(`page: ${m.text()}`); });
    const cdp = await context.newCDPSession(page);

    const load = await openPage(page);
    console.log(`load to menu: ${load.toFixed(1)} s`);
    await tap(page, cdp, 'MENU_MANAGER.CLOSE_WELCOME');
    await tap(page, cdp, 'MENU_MANAGER.SELECT_PARKOVKA');
    await tap(page, cdp, 'LEVEL_ID[ID=1].SELECT_LEVEL');
    await until(page, 'scene', (s) => s === 2, 30, 'parking did not load');
    await tap(page, cdp, 'GAME_MANAGER.CLOSE_SMS');
    await until(page, 'rect EVENT_HUD/CLOCK', shown, 15, 'the start lamps did not free the car');
    await park(page, cdp, screenshot);
    const [place, time] = await queries(page, ['key PLACE1', 'field TIMER.sec']);
    if (place !== 1) fail(`parking level 1 gave place ${place} in ${time} s`);
    // The result's save point has gone to IndexedDB.
    await page.waitForFunction(() => Module.savesPersisted > 0, null, { timeout: 10000 });
    console.log(`parking level 1: first place in ${time} s`);

    await openPage(page);
    await until(page, 'key PLACE1', (p) => p === 1, 5, 'the first place was not kept over a reload');
    await until(page, 'key LAUNCH_FIRST_TIME', (p) => p === 1, 5, 'the first start was not kept');
    console.log('after a reload: first place stored');

    if (fpsSeconds > 0) {
      const big = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
      for (const [name, scene] of [['free ride', 1], ['championship', 3]]) {
        await openPage(big, `--scene ${scene}`);
        await sleep(2000);
        console.log(`${name}: ${(await framesPerSecond(big, fpsSeconds)).toFixed(1)} fps at 1280x720`);
      }
    }
    console.log('browser test: passed');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(`browser test: ${e.message}`);
  process.exit(1);
});
