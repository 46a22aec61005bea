// The page's frame times in headless chromium with software WebGL at 1334 x 750, over a
// scripted two-minute battle: node bench/web/frames.mjs SITE_DIR [SECONDS]
// The hero (invincible, so that the battle lasts) is steered round by one finger, every
// level-up offer is taken; each frame's time is kept by part inside the game (the simulation:
// input and the engine's frame; the drawing: the draw lists, drawn and presented) and the time
// between the browser's frames. Prints one JSON line of medians and 99th percentiles in ms.
import {
  Hands, command, launch, open, pagePoint, serve, started, state, tapUi, until,
} from '../../tests/web/page.mjs';

const [site, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 120);
const [address, stopServer] = await serve(site);
const browser = await launch();
const { page, cdp, url } = await open(browser, address, { query: '&arg=--invincible&arg=--seed&arg=1' });
const hands = new Hands(cdp);
const top = (s) => s.screens[s.screens.length - 1];
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
try {
  await page.goto(url);
  await started(page);
  await until(page, (s) => top(s) === 'StartView', 'main menu', 30000);
  await tapUi(page, hands, 'StartView/n32');
  await until(page, (s) => s.screens.includes('ChapterView'), 'chapters');
  await page.waitForTimeout(500);
  await hands.tap(9, await pagePoint(page, [667, 370]));
  await until(page, (s) => s.screens.includes('LevelsView'), 'level map');
  await page.waitForTimeout(500);
  await tapUi(page, hands, 'LevelsView/n4/level1');
  await until(page, (s) => s.scene === 'FightScene' && s.player, 'battle', 30000);

  await page.evaluate(() => {
    window.intervals = [];
    let last = performance.now();
    const tick = (now) => {
      window.intervals.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.evaluate(() => window.survivor.frameTimes(true));
  const stick = await pagePoint(page, [260, 520]);
  await hands.press(0, stick);
  const start = Date.now();
  const frames = [];
  const directions = [[90, 0], [60, 60], [0, 90], [-60, 60], [-90, 0], [-60, -60], [0, -90], [60, -60]];
  let battleSeconds = 0;
  for (let i = 0; battleSeconds < seconds; ++i) {
    const s = await state(page);
    battleSeconds = s.battle ? s.battle.timervalue : battleSeconds;
    if (top(s) === 'LevelUpView') {
      await hands.lift(0);
      for (const path of ['LevelUpView/n19', 'LevelUpView/n19', 'LevelUpView'])
        await command(page, `click ${path}`).catch(() => {});
      await hands.press(0, stick);
    } else if (s.screens.includes('TreasureView')) {
      await hands.lift(0);
      for (const path of ['TreasureView/n10/n13', 'TreasureView/n10/n25', 'TreasureView/n22', 'TreasureView/n2/n9'])
        await command(page, `click ${path}`).catch(() => {});
      await hands.press(0, stick);
    } else {
      const [dx, dy] = directions[Math.floor(i / 8) % directions.length];
      await hands.move(0, [stick[0] + dx, stick[1] + dy]);
    }
    frames.push(...(await page.evaluate(() => window.survivor.frameTimes(true))));
    if (Date.now() - start > (seconds * 3 + 60) * 1000) throw new Error('the battle took too long');
    await page.waitForTimeout(250);
  }
  await hands.lift(0);
  const end = await state(page);
  const intervals = (await page.evaluate(() => window.intervals)).slice(5);
  const sim = frames.map((f) => f[0]);
  const draw = frames.map((f) => f[1]);
  const both = frames.map((f) => f[0] + f[1]);
  const r = (x) => Math.round(x * 100) / 100;
  console.log(JSON.stringify({
    battleSeconds: end.battle.timervalue, frames: frames.length,
    enemies: end.battle.activeEnemies, level: end.battle.Lv,
    frameMedian: r(quantile(intervals, 0.5)), frameP99: r(quantile(intervals, 0.99)),
    fps: r(1000 / quantile(intervals, 0.5)),
    simulationMedian: r(quantile(sim, 0.5)), simulationP99: r(quantile(sim, 0.99)),
    drawingMedian: r(quantile(draw, 0.5)), drawingP99: r(quantile(draw, 0.99)),
    gameMedian: r(quantile(both, 0.5)), gameP99: r(quantile(both, 0.99)),
  }));
} finally {
  await browser.close();
  stopServer();
}
