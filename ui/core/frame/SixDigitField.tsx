/** What a six-digit code field keeps of what was typed: digits only, at most six. */
export function sixDigits(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, 6);
}

export interface SixDigitFieldProps {
  label?: string;
  value: string;
  onChange: (code: string) => void;
  required?: boolean;
  className?: string;
}

/** The field for an authenticator's code: numeric keypad, one-time-code autofill, six digits. */
export function SixDigitField({ label = 'Código de seis dígitos', value, onChange, required, className = 'field' }: SixDigitFieldProps) {
  return (
    <label className={className}>
      <span>{label}</span>
      <input
        name="code"
        type="text"
        inputMode="numeric"
        autoComplete="one-time-code"
        required={required}
        pattern={required ? '[0-9]{6}' : undefined}
        value={value}
        onChange={(event) => onChange(sixDigits(event.target.value))}
      />
    </label>
  );
}
