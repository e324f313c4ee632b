import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { brFromIsoDate, isoFromBrDate, maskDate, maskTime, validTime } from '../text/dates';
import { DateField, TimeField } from './DateFields';

describe('date and time texts', () => {
  it.each([
    ['20/12/2026', '2026-12-20'],
    ['05/03/2010', '2010-03-05'],
    ['29/02/2024', '2024-02-29'],
    ['29/02/2023', ''],
    ['31/04/2026', ''],
    ['00/01/2026', ''],
    ['12/13/2026', ''],
    ['20/12/26', ''],
    ['', ''],
  ])('%j is the day %j', (typed, iso) => {
    expect(isoFromBrDate(typed)).toBe(iso);
  });

  it('masks typed digits and reads stored values back', () => {
    expect(maskDate('20122026')).toBe('20/12/2026');
    expect(maskDate('20/1')).toBe('20/1');
    expect(maskDate('2a0b1')).toBe('20/1');
    expect(maskDate('201220261')).toBe('20/12/2026');
    expect(maskTime('1930')).toBe('19:30');
    expect(maskTime('7')).toBe('7');
    expect(validTime('19:30')).toBe('19:30');
    expect(validTime('24:00')).toBe('');
    expect(validTime('7:30')).toBe('');
    expect(brFromIsoDate('2026-12-20')).toBe('20/12/2026');
    expect(brFromIsoDate('2026-12-20T10:00:00')).toBe('20/12/2026');
    expect(brFromIsoDate(null)).toBe('');
  });
});

function Form({ onDate, onTime, start = '' }: { onDate: (v: string) => void; onTime: (v: string) => void; start?: string }) {
  const [date, setDate] = useState(start);
  const [time, setTime] = useState('');
  return (
    <>
      <label>
        Data
        <DateField
          value={date}
          onChange={(v) => {
            setDate(v);
            onDate(v);
          }}
        />
      </label>
      <label>
        Horário
        <TimeField
          value={time}
          onChange={(v) => {
            setTime(v);
            onTime(v);
          }}
        />
      </label>
      <button type="button" onClick={() => setDate('2031-01-09')}>
        Outra data
      </button>
    </>
  );
}

describe('date and time fields', () => {
  it('shows empty as empty and keeps the typed day whatever the locale: 20/12/2026 stays 20 December', async () => {
    // The engine's own date input follows the machine's locale (MM/DD/YYYY under C);
    // these fields never hand the text to a locale-dependent parser.
    const parse = vi.spyOn(Date, 'parse');
    const onDate = vi.fn();
    const onTime = vi.fn();
    const user = userEvent.setup();
    render(<Form onDate={onDate} onTime={onTime} />);
    const date = screen.getByLabelText('Data');
    const time = screen.getByLabelText('Horário');
    expect(date).toHaveValue('');
    expect(time).toHaveValue('');
    expect(date).toHaveAttribute('placeholder', 'DD/MM/AAAA');
    expect(time).toHaveAttribute('placeholder', 'HH:MM');

    await user.type(date, '20122026');
    expect(date).toHaveValue('20/12/2026');
    expect(onDate).toHaveBeenLastCalledWith('2026-12-20');
    await user.type(time, '1930');
    expect(time).toHaveValue('19:30');
    expect(onTime).toHaveBeenLastCalledWith('19:30');

    await user.clear(date);
    await user.type(date, '05/03/2010');
    expect(onDate).toHaveBeenLastCalledWith('2010-03-05');
    expect(parse).not.toHaveBeenCalled();
  });

  it('stores nothing for a day that does not exist or is not complete, and marks it invalid', async () => {
    const onDate = vi.fn();
    const user = userEvent.setup();
    render(<Form onDate={onDate} onTime={vi.fn()} />);
    const date = screen.getByLabelText('Data');
    await user.type(date, '3102');
    expect(onDate).toHaveBeenLastCalledWith('');
    expect(date).not.toBeValid();
    await user.type(date, '2026');
    expect(date).toHaveValue('31/02/2026');
    expect(onDate).toHaveBeenLastCalledWith('');
    expect(date).toHaveAttribute('aria-invalid', 'true');
    expect(date).not.toBeValid();
  });

  it('shows a stored day and follows a value set from outside', async () => {
    const user = userEvent.setup();
    render(<Form onDate={vi.fn()} onTime={vi.fn()} start="2026-12-20" />);
    expect(screen.getByLabelText('Data')).toHaveValue('20/12/2026');
    await user.click(screen.getByRole('button', { name: 'Outra data' }));
    expect(screen.getByLabelText('Data')).toHaveValue('09/01/2031');
  });
});
