// Start-up and memory figures of the real window (a benchmark, not a test: it prints).
//   flock /tmp/quarvo-e2e.lock node bench/startup.mjs [runs]
// Time: from the WebDriver session request to the page's first rendered element.
// Memory: proportional set size of the host and its WebKit helper processes.
import { launchApp, startDisplay } from '../e2e/lib/harness.mjs';
import { pssKiB, tree } from './procs.mjs';


const runs = Number(process.argv[2] ?? 3);
const x = await startDisplay();
try {
  for (let i = 0; i < runs; i++) {
    const started = performance.now();
    const app = await launchApp({ display: x.display });
    await app.waitForPage();
    const ms = performance.now() - started;
    await app.driver.sleep(1000);
    const pids = tree(app.pid());
    const pss = pids.reduce((sum, pid) => sum + pssKiB(pid), 0);
    console.log(`run ${i + 1}: first render ${ms.toFixed(0)} ms, PSS ${(pss / 1024).toFixed(0)} MiB over ${pids.length} processes`);
    await app.close();
  }
} finally {
  await x.stop();
}
