import { useEffect, useRef, useState, type InputHTMLAttributes } from 'react';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type'>;

export interface MonthFieldProps extends InputProps {
  /** YYYY-MM, or empty. */
  value: string;
  /** Gets YYYY-MM once a real month is typed in full, and empty text until then. */
  onChange: (period: string) => void;
}

/** "MM/AAAA" of a stored "YYYY-MM"; empty when it is not one. */
export function brFromPeriod(period: string): string {
  const m = /^(\d{4})-(\d{2})$/.exec(period);
  return m ? `${m[2]}/${m[1]}` : '';
}

/** "YYYY-MM" of a complete "MM/AAAA" with a real month; empty otherwise. */
export function periodFromBr(text: string): string {
  const m = /^(\d{2})\/(\d{4})$/.exec(text);
  if (!m || Number(m[1]) < 1 || Number(m[1]) > 12) return '';
  return `${m[2]}-${m[1]}`;
}

function maskMonth(typed: string): string {
  const d = typed.replace(/\D/g, '').slice(0, 6);
  return d.length <= 2 ? d : `${d.slice(0, 2)}/${d.slice(2)}`;
}

const INVALID = 'Informe um mês válido no formato MM/AAAA.';

// A month typed as MM/AAAA: the engine's own month input follows the machine's locale,
// or is a bare text field, depending on the build.
export function MonthField({ value, onChange, ...rest }: MonthFieldProps) {
  const [text, setText] = useState(() => brFromPeriod(value));
  const [shown, setShown] = useState(value);
  // A value set from outside (a reset) replaces the text, unless the text already says it.
  if (value !== shown) {
    setShown(value);
    if (periodFromBr(text) !== value) setText(brFromPeriod(value));
  }
  const input = useRef<HTMLInputElement>(null);
  const invalid = text !== '' && periodFromBr(text) === '';
  useEffect(() => {
    input.current?.setCustomValidity(invalid ? INVALID : '');
  }, [invalid]);

  return (
    <input
      {...rest}
      ref={input}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      placeholder="MM/AAAA"
      maxLength={7}
      value={text}
      aria-invalid={invalid || undefined}
      onChange={(event) => {
        const next = maskMonth(event.target.value);
        setText(next);
        setShown(periodFromBr(next));
        onChange(periodFromBr(next));
      }}
    />
  );
}
