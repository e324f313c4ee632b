import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { SixDigitField, sixDigits } from './SixDigitField';

describe('the six-digit field', () => {
  it.each([
    ['123456', '123456'],
    ['12 34 56', '123456'],
    ['a1b2c3d4e5f6g7', '123456'],
    ['1234567', '123456'],
    ['abc', ''],
    ['١٢٣', ''],
  ])('%s keeps %s', (typed, kept) => {
    expect(sixDigits(typed)).toBe(kept);
  });

  it('keeps only the first six digits of what is typed', async () => {
    function Holder() {
      const [code, setCode] = useState('');
      return <SixDigitField value={code} onChange={setCode} />;
    }
    render(<Holder />);
    const field = screen.getByLabelText('Código de seis dígitos');
    await userEvent.setup().type(field, '12 ab 3456789');
    expect(field).toHaveValue('123456');
  });
});
