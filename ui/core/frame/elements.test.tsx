import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { ErrorLine, SuccessLine } from './elements';

describe('message lines', () => {
  it('show back-end texts as text and hide when empty', async () => {
    const dismiss = vi.fn();
    const { container, rerender } = render(<ErrorLine message={'<img src=x onerror="alert(1)">'} />);
    expect(screen.getByRole('alert')).toHaveTextContent('<img src=x onerror="alert(1)">');
    expect(container.querySelector('img')).toBeNull();
    rerender(<ErrorLine message="" />);
    expect(screen.queryByRole('alert')).toBeNull();

    render(<SuccessLine message="Salvo." onDismiss={dismiss} />);
    await userEvent.setup().click(screen.getByRole('button', { name: 'Fechar' }));
    expect(dismiss).toHaveBeenCalledOnce();
  });
});
