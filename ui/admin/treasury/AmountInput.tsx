/** An amount in reais: required, at least one cent, in whole cents. */
export function AmountInput({ value, onChange }: { value: string; onChange: (value: string) => void }) {
  return (
    <input
      type="number"
      min={0.01}
      step={0.01}
      inputMode="decimal"
      required
      value={value}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
