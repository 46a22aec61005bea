// The browser build played as a phone player plays it, in Debian's chromium:
//   node tests/web/browser.mjs SITE_DIR SHOTS_DIR
// The page loads with its bar filling, the main menu, the chapters, level 1, 30 s of battle
// steered by one finger while another pauses and resumes, the pause when the page is hidden, a
// level-up offer taken by touch, a death (the test-only hook), the settlement, the menu with
// the battle's gold; after a reload without the network (the offline copy) the gold is still
// there; a second tab shows the progress and saves nothing, the first tab's progress stays.
// A screenshot of each step is kept in SHOTS_DIR, and each step checks that the game
// shows the screen it should. Prints one line per step and "N passed, N failed".
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  Hands, centre, command, launch, open, pagePoint, serve, started, state, tapUi, until,
} from './page.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: browser.mjs SITE_DIR SHOTS_DIR');
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

let passed = 0;
let failed = 0;
const top = (s) => s.screens[s.screens.length - 1];

async function step(name, body) {
  const start = Date.now();
  try {
    await body();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    return true;
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
    return false;
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const [address, stopServer] = await serve(site);
const browser = await launch();
const { context, page, cdp, errors, log, url } = await open(browser, address);
const hands = new Hands(cdp);
const shot = (name) => page.screenshot({ path: join(shots, `${name}.png`) });
let gold = 0;

try {
  const steps = [
    ['the page loads and its bar fills', async () => {
      await page.addInitScript(() => {
        // Headless chromium lets any page play sound; a phone's browser holds a page's sound
        // until the player touches it. So does this page's, here.
        const Real = window.AudioContext;
        window.AudioContext = function (...args) {
          const context = new Real(...args);
          context.suspend();
          return context;
        };
        window.barWidths = [];
        new MutationObserver(() => {
          const fill = document.getElementById('fill');
          if (fill) window.barWidths.push(parseFloat(fill.style.width) || 0);
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
      });
      // A phone's network, slow enough that the page's bar is seen at work.
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: 1500000, uploadThroughput: 500000,
      });
      await page.goto(url);
      await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) >= 20);
      await shot('01-loading');
      await started(page);
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
      });
      const widths = await page.evaluate(() => window.barWidths);
      expect(widths.length >= 2, `the bar moved ${widths.length} times`);
      expect(widths.every((w, i) => i === 0 || w >= widths[i - 1]), `the bar went back: ${widths}`);
      expect(widths[widths.length - 1] === 100, `the bar ended at ${widths[widths.length - 1]}%`);
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('hidden'));
    }],
    ['the main menu', async () => {
      const s = await until(page, (x) => top(x) === 'StartView', 'main menu', 30000);
      gold = s.prefs.PlayerGold || 0;
      await page.waitForTimeout(500);
      await shot('02-menu');
      expect(await page.evaluate(() => Module.SDL2.audioContext.state) !== 'running',
             'the sound started before any touch');
    }],
    ['the sound starts on the first touch; the chapters', async () => {
      await tapUi(page, hands, 'StartView/n32');
      await until(page, (x) => x.screens.includes('ChapterView'), 'chapter carousel');
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
      await page.waitForTimeout(600);
      await shot('03-chapters');
    }],
    ['level 1 from the chapter\'s map', async () => {
      await hands.tap(9, await pagePoint(page, [667, 370]));  // the middle card: the first chapter
      await until(page, (x) => x.screens.includes('LevelsView'), 'level map');
      await page.waitForTimeout(600);
      await shot('04-levels');
      await tapUi(page, hands, 'LevelsView/n4/level1');
      const s = await until(page, (x) => x.scene === 'FightScene' && x.player, 'battle', 30000);
      expect(s.screens.includes('FightView'), `the HUD is not open: ${s.screens}`);
    }],
    ['30 s of battle steered by touch, a second finger pausing and resuming', async () => {
      const begin = await state(page);
      const stick = await pagePoint(page, [260, 520]);
      await hands.press(0, stick);
      let paused = false;
      let furthest = 0;
      let levelUps = 0;
      // Round and round: the finger pushes the stick right, down, left and up in turn.
      const directions = [[90, 0], [0, 90], [-90, 0], [0, -90]];
      // The offer covers the HUD: its pause button, tapped through it, does nothing.
      const offerCoversTheHud = async () => {
        await shot('06-levelup');
        await tapUi(page, hands, 'FightView/n44', 1);
        await page.waitForTimeout(200);
        const after = await state(page);
        expect(!after.screens.includes('SettingView') && after.timeScale === 0,
               `the pause button took a tap through the offer: ${after.screens}`);
      };
      const deadline = Date.now() + 180000;
      for (let i = 0; ; ++i) {
        const s = await state(page);
        if (s.battle.timervalue - begin.battle.timervalue >= 30) break;
        expect(Date.now() < deadline, `30 s of battle took over 3 minutes: ${JSON.stringify(s).slice(0, 300)}`);
        if (process.env.VERBOSE) console.error(i, s.battle.timervalue, s.screens.join(','), s.player.x, s.player.y);
        if (top(s) === 'SettingView') {
          // A level-up that opened in the very frame of the pause tap (an enemy hit just before
          // it fell then) lay over the pause page; taken, it left the pause page: resumed.
          await command(page, 'key Escape');
          await page.waitForTimeout(200);
          continue;
        }
        if (top(s) === 'LevelUpView') {
          // The screen switches the stick off: the finger goes, the offer is taken, it comes back.
          await hands.lift(0);
          if (levelUps === 0) await offerCoversTheHud();
          try {
            await tapUi(page, hands, 'LevelUpView/n19');
            await page.waitForTimeout(150);
            await tapUi(page, hands, 'LevelUpView/n19');
            ++levelUps;
          } catch (e) {
            // Opening or closing as it was tapped (the next level's screen may follow at once):
            // the loop looks again.
            await page.waitForTimeout(300);
          }
          await hands.press(0, stick);
          continue;
        }
        if (s.screens.includes('TreasureView')) {
          // A treasure box walked into: its reward taken as the bot takes it (not this test's).
          await hands.lift(0);
          for (const path of ['TreasureView/n10/n13', 'TreasureView/n10/n25', 'TreasureView/n22',
                              'TreasureView/n2/n9'])
            await command(page, `click ${path}`).catch(() => {});
          await page.waitForTimeout(300);
          await hands.press(0, stick);
          continue;
        }
        const [dx, dy] = directions[Math.floor(i / 12) % 4];
        await hands.move(0, [stick[0] + dx, stick[1] + dy]);
        furthest = Math.max(furthest, Math.hypot(s.player.x - begin.player.x, s.player.y - begin.player.y));
        if (i >= 4 && !paused && top(s) === 'FightView') {
          // The other hand taps the pause button while the first finger holds the stick.
          await shot('05-battle');
          await tapUi(page, hands, 'FightView/n44', 1);
          const after = await until(page, (x) => ['SettingView', 'LevelUpView'].includes(top(x)),
                                    'the pause screen', 5000);
          if (top(after) !== 'SettingView') continue;  // a level-up came first: again later
          await shot('07-paused');
          await hands.lift(0);
          await tapUi(page, hands, 'SettingView/n5', 1);
          await until(page, (x) => !x.screens.includes('SettingView'), 'the battle going on', 5000);
          paused = true;
          await hands.press(0, stick);
        }
        await page.waitForTimeout(250);
      }
      await hands.lift(0);
      expect(paused, 'the pause button was never tapped');
      expect(furthest > 3, `the hero moved only ${furthest.toFixed(2)} units`);
      if (levelUps === 0) {
        // A slow machine may not have earned a level in 30 s: one is given, and taken by touch.
        const now = await state(page);
        await command(page, `give exp ${now.battle.levelupneedexpnow - now.battle.Exp}`);
        await until(page, (x) => top(x) === 'LevelUpView', 'a level-up offer', 10000);
        await offerCoversTheHud();
        await tapUi(page, hands, 'LevelUpView/n19');
        await page.waitForTimeout(150);
        await tapUi(page, hands, 'LevelUpView/n19');
        await until(page, (x) => top(x) !== 'LevelUpView', 'the level-up screen closing', 5000);
      }
      const s = await state(page);
      expect(s.battle.Lv >= 2, `still level ${s.battle.Lv}`);
      expect(s.player.weapons[0].peijianlist.length + s.player.weapons[0].weaponParts.length > 0 ||
             s.player.weapons.length > 1, 'the offer taken fitted nothing');
    }],
    ['a hidden page pauses the battle', async () => {
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await until(page, (x) => x.screens.includes('SettingView') && x.timeScale === 0, 'the pause', 5000);
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await tapUi(page, hands, 'SettingView/n5');
      await until(page, (x) => !x.screens.includes('SettingView') && x.timeScale === 1, 'the resume', 5000);
    }],
    ['the keyboard steers as on a desktop', async () => {
      const before = await state(page);
      await page.keyboard.down('ArrowRight');
      await page.waitForTimeout(1200);
      await page.keyboard.up('ArrowRight');
      const after = await state(page);
      expect(top(after) !== 'FightView' || after.player.x > before.player.x + 1,
             `the hero went from x ${before.player.x} to ${after.player.x}`);
    }],
    ['a death, the settlement', async () => {
      await command(page, 'give gold 50');
      await command(page, 'damage 100000');  // the test-only death
      const s = await until(page, (x) => x.screens.includes('SettlementView'), 'settlement', 10000);
      expect(s.battle.TotalGetGold >= 50, `the battle's gold is ${s.battle.TotalGetGold}`);
      gold += s.battle.TotalGetGold;
      await page.waitForTimeout(1500);
      await shot('08-settlement');
    }],
    ['back at the menu with the gold', async () => {
      await tapUi(page, hands, 'SettlementView/n7');
      const s = await until(page, (x) => top(x) === 'StartView' && x.scene === 'GamePrepareScene', 'main menu', 20000);
      expect(s.prefs.PlayerGold === gold, `the profile holds ${s.prefs.PlayerGold} gold, not ${gold}`);
      const label = JSON.parse(await command(page, 'dump ui StartView/n26'));
      expect(label.text === String(gold), `the menu shows ${label.text} gold, not ${gold}`);
      await page.waitForTimeout(500);
      await shot('09-menu-gold');
    }],
    ['after a reload without the network the gold is still there', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
        (await (await caches.open((await caches.keys())[0])).keys()).length >= 10, null, { timeout: 30000 });
      await context.setOffline(true);
      await page.reload();
      await started(page);
      const s = await until(page, (x) => top(x) === 'StartView', 'main menu', 30000);
      expect(s.prefs.PlayerGold === gold, `after the reload the profile holds ${s.prefs.PlayerGold}, not ${gold}`);
      await page.waitForTimeout(500);
      await shot('10-reloaded-offline');
      await context.setOffline(false);
      expect(await page.evaluate(() => Module.profileHeld), 'the reloaded page does not save');
    }],
    ['a second tab shows the progress, saves nothing, and the first one\'s progress stays', async () => {
      const second = await context.newPage();
      const secondLog = [];
      second.on('console', (m) => secondLog.push(m.text()));
      second.on('pageerror', (e) => errors.push(e.message));
      // A battle settled in the given tab: its gold (returned) goes to that tab's profile, and
      // the tab is hidden and shown again, which is when a page copies its saves to the storage.
      const settle = async (tab, extra) => {
        await command(tab, 'battle');
        await until(tab, (x) => x.scene === 'FightScene' && x.player, 'battle', 30000);
        await command(tab, `give gold ${extra}`);
        await command(tab, 'damage 100000');
        const end = await until(tab, (x) => x.screens.includes('SettlementView'), 'settlement', 10000);
        await tab.waitForTimeout(1500);
        await command(tab, 'click SettlementView/n7');
        await until(tab, (x) => top(x) === 'StartView', 'main menu', 20000);
        for (const visibility of ['hidden', 'visible']) {
          await tab.evaluate((v) => {
            Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
          }, visibility);
          await tab.waitForTimeout(500);
        }
        return end.battle.TotalGetGold;
      };
      try {
        await second.goto(url);
        await started(second);
        const s = await until(second, (x) => top(x) === 'StartView', 'main menu', 30000);
        expect(s.prefs.PlayerGold === gold, `the second tab shows ${s.prefs.PlayerGold} gold, not ${gold}`);
        expect(!(await second.evaluate(() => Module.profileHeld)), 'the second tab has the profile too');
        expect(secondLog.some((l) => l.includes('another tab has the profile')),
               'the second tab did not say that it does not save');
        await second.waitForTimeout(500);
        await second.screenshot({ path: join(shots, '12-second-tab.png') });
        // Both tabs earn gold, the first one last: the second tab's copy of the profile is the
        // older one, which must never reach the storage.
        await settle(second, 500);
        gold += await settle(page, 50);
        await settle(second, 500);
      } finally {
        await second.close();
      }
      await page.reload();
      await started(page);
      const s = await until(page, (x) => top(x) === 'StartView', 'main menu', 30000);
      expect(s.prefs.PlayerGold === gold, `after the second tab the profile holds ${s.prefs.PlayerGold}, not ${gold}`);
      expect(await page.evaluate(() => Module.profileHeld), 'the first tab does not save after a reload');
    }],
  ];
  for (const [name, body] of steps) {
    if (!(await step(name, body))) {
      await shot('failed').catch(() => {});
      break;  // the later steps stand on this one
    }
  }
  await step('a phone held sideways: the picture fills its screen at its pixel density', async () => {
    const phone = await open(browser, address, { width: 844, height: 390, scale: 3 });
    try {
      await phone.page.goto(phone.url);
      await started(phone.page);
      await until(phone.page, (x) => top(x) === 'StartView', 'main menu', 30000);
      const [w, h] = await phone.page.evaluate(() => [canvas.width, canvas.height]);
      expect(w === 844 * 3 && h === 390 * 3, `the canvas has ${w} x ${h} pixels`);
      const start = JSON.parse(await command(phone.page, 'dump ui StartView/n32'));
      // The UI's root is the design's height and as wide as the screen's shape makes it.
      expect(start.visible && start.x > 0 && start.x + start.width < (844 * 750) / 390,
             `the start button lies at ${start.x}`);
      await phone.page.waitForTimeout(500);
      await phone.page.screenshot({ path: join(shots, '11-phone-menu.png'), scale: 'css' });
      errors.push(...phone.errors);
    } finally {
      await phone.context.close();
    }
  });
  await step('no page errors', async () => {
    expect(errors.length === 0, errors.join('; '));
  });
} finally {
  if (failed) console.log(log.slice(-30).map((l) => `  page: ${l}`).join('\n'));
  await browser.close();
  stopServer();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
