type AudioContextClass = typeof AudioContext;

/** A short 880 Hz tone when an activity's time is up; silent where the web view has no audio. */
export function beep(): void {
  try {
    const Context: AudioContextClass | undefined =
      window.AudioContext ?? (window as unknown as { webkitAudioContext?: AudioContextClass }).webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'sine';
    oscillator.frequency.value = 880;
    gain.gain.value = 0.18;
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start();
    oscillator.stop(context.currentTime + 0.55);
    oscillator.onended = () => void context.close();
  } catch {
    // No audio output: the timer carries on without the tone.
  }
}
