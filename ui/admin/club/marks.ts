// Dated steps of the screen's opening (performance marks), which the paint benchmark
// sets beside what the window shows. Only a step's latest time is kept.
export function mark(step: string): void {
  const name = `club: ${step}`;
  performance.clearMarks(name);
  performance.mark(name);
}
