import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { ErrorLine, Modal, SuccessLine } from './elements';

describe('modal dialog', () => {
  it('closes on the backdrop and on "×", not on a click inside', async () => {
    const onClose = vi.fn();
    const user = userEvent.setup();
    render(
      <Modal eyebrow="Tesouraria" title="Nova receita" onClose={onClose} footer={<button type="button">Salvar</button>}>
        <p>Conteúdo</p>
      </Modal>,
    );
    await user.click(screen.getByText('Conteúdo'));
    await user.click(screen.getByRole('button', { name: 'Salvar' }));
    expect(onClose).not.toHaveBeenCalled();
    await user.click(screen.getByRole('dialog').parentElement!);
    expect(onClose).toHaveBeenCalledTimes(1);
    await user.click(screen.getByRole('button', { name: 'Fechar' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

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
