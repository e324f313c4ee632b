// The processes of a launched program and their memory, read from /proc (benchmarks only).
import fs from 'node:fs';

/** Every process on the machine: pid, parent and command line. */
export function processes() {
  const list = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      list.push({ pid: Number(entry), ppid: Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]), cmdline });
    } catch {
      /* ended meanwhile */
    }
  }
  return list;
}

/** The process and all its descendants. */
export function tree(pid, list = processes()) {
  return [pid, ...list.filter((p) => p.ppid === pid).flatMap((p) => tree(p.pid, list))];
}

/** Proportional set size of one process in KiB (0 once it has ended). */
export function pssKiB(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m)?.[1] ?? 0);
  } catch {
    return 0;
  }
}

export function pssMiB(pids) {
  return pids.reduce((sum, pid) => sum + pssKiB(pid), 0) / 1024;
}

/** Chromium's browser process started with this profile folder, and all its descendants. */
export function chromiumBrowser(userDir) {
  const list = processes();
  const browser = list.find(
    (p) => p.cmdline.some((a) => a === `--user-data-dir=${userDir}`) && !p.cmdline.some((a) => a.startsWith('--type=')),
  );
  return browser ? tree(browser.pid, list) : [];
}

/**
 * PSS in MiB of a process tree by role: WebKit's web and network processes and
 * Chromium's renderers, GPU and utility processes by their command lines, the rest as
 * the program itself (sandbox helpers included).
 */
export function pssByRole(pids) {
  const byPid = new Map(processes().map((p) => [p.pid, p]));
  const roles = {};
  for (const each of pids) {
    const argv = byPid.get(each)?.cmdline ?? [];
    const type = argv.find((a) => a.startsWith('--type='))?.slice(7);
    // A sandboxed helper runs under bwrap, which names it among its own arguments.
    const webkit = (name) => argv.some((a) => a.endsWith(name));
    const role = webkit('WebKitWebProcess') ? 'web' : webkit('WebKitNetworkProcess') ? 'network' : type ?? 'program';
    roles[role] = (roles[role] ?? 0) + pssKiB(each) / 1024;
  }
  return roles;
}
