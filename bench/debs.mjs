// The comparison browser and the screen watcher's imaging library are Debian packages
// the window benchmarks install for themselves; the product needs none of them.
import { spawnSync } from 'node:child_process';

export const BENCH_PACKAGES = ['chromium', 'chromium-driver', 'python3-pil', 'libxtst6'];

/** Installs those of `names` that are missing (as root, through apt-get); throws when it cannot. */
export function installBenchPackages(names = BENCH_PACKAGES) {
  const missing = names.filter((name) => spawnSync('dpkg', ['-s', name], { stdio: 'ignore' }).status !== 0);
  if (missing.length === 0) return;
  console.error(`installing ${missing.join(', ')} (Debian packages, for this benchmark only)`);
  const env = { ...process.env, DEBIAN_FRONTEND: 'noninteractive' };
  if (spawnSync('apt-get', ['install', '-y', '-qq', ...missing], { stdio: 'inherit', env }).status !== 0) {
    throw new Error(`could not install ${missing.join(', ')}: apt-get install ${missing.join(' ')}`);
  }
}
