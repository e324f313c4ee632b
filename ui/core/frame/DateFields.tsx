import { useEffect, useRef, useState, type InputHTMLAttributes } from 'react';
import { brFromIsoDate, isoFromBrDate, maskDate, maskTime, validTime } from '../text/dates';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type'>;

export interface DateFieldProps extends InputProps {
  /** YYYY-MM-DD, or empty. */
  value: string;
  /** Gets YYYY-MM-DD once a real day is typed in full, and empty text until then. */
  onChange: (iso: string) => void;
}

export interface TimeFieldProps extends InputProps {
  /** HH:MM, or empty. */
  value: string;
  onChange: (time: string) => void;
}

interface MaskedProps extends InputProps {
  value: string;
  onChange: (stored: string) => void;
  placeholder: string;
  length: number;
  mask: (typed: string) => string;
  read: (text: string) => string;
  show: (stored: string) => string;
  invalidText: string;
}

// A text field with its own mask: the engine's date and time inputs follow the machine's
// locale (MM/DD/YYYY under the C locale) and show a made-up value when empty.
function MaskedField({ value, onChange, length, mask, read, show, invalidText, ...rest }: MaskedProps) {
  const [text, setText] = useState(() => show(value));
  const [shown, setShown] = useState(value);
  // A value set from outside (an editor opened on a stored record, a reset) replaces the
  // text, unless the text already says it (a half-typed day keeps what was typed).
  if (value !== shown) {
    setShown(value);
    if (read(text) !== value) setText(show(value));
  }
  const invalid = text.length === length && read(text) === '';
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    input.current?.setCustomValidity(invalid || (text !== '' && text.length < length) ? invalidText : '');
  }, [invalid, text, length, invalidText]);

  return (
    <input
      {...rest}
      ref={input}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      maxLength={length}
      value={text}
      aria-invalid={invalid || undefined}
      onChange={(event) => {
        const next = mask(event.target.value);
        setText(next);
        setShown(read(next));
        onChange(read(next));
      }}
    />
  );
}

/** A day typed as DD/MM/AAAA, whatever the machine's locale. */
export function DateField(props: DateFieldProps) {
  return (
    <MaskedField
      placeholder="DD/MM/AAAA"
      {...props}
      length={10}
      mask={maskDate}
      read={isoFromBrDate}
      show={brFromIsoDate}
      invalidText="Informe uma data válida no formato DD/MM/AAAA."
    />
  );
}

/** A time typed as 24-hour HH:MM. */
export function TimeField(props: TimeFieldProps) {
  return (
    <MaskedField
      placeholder="HH:MM"
      {...props}
      length={5}
      mask={maskTime}
      read={validTime}
      show={validTime}
      invalidText="Informe um horário válido no formato HH:MM (00:00 a 23:59)."
    />
  );
}
