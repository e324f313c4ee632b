import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DISCARD_CHANGES, Modal } from './Modal';

/** A page with a button that opens a small form dialog, as the screens use it. */
function Page({ dirty = false, error = '' }: { dirty?: boolean; error?: string }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Abrir
      </button>
      <button type="button">Atrás do diálogo</button>
      {open && (
        <Modal
          title="Nova tarefa"
          onClose={() => setOpen(false)}
          error={error}
          dirty={dirty}
          footer={<button type="button">Salvar</button>}
        >
          <input aria-label="Título" />
          <input aria-label="Prazo" />
        </Modal>
      )}
    </>
  );
}

afterEach(() => vi.restoreAllMocks());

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

  it('shows its own error inside itself', async () => {
    render(<Page error="Informe o título da tarefa." />);
    await userEvent.setup().click(screen.getByRole('button', { name: 'Abrir' }));
    const alert = screen.getByRole('alert');
    expect(screen.getByRole('dialog', { name: 'Nova tarefa' })).toContainElement(alert);
    expect(alert).toHaveTextContent('Informe o título da tarefa.');
  });

  it('takes focus when it opens, keeps Tab inside, and gives focus back when Escape closes it', async () => {
    const user = userEvent.setup();
    render(<Page />);
    const opener = screen.getByRole('button', { name: 'Abrir' });
    await user.click(opener);
    expect(screen.getByLabelText('Título')).toHaveFocus();

    // Tab walks the dialog's controls and wraps around; the page behind is never reached.
    const seen = new Set<string>();
    for (let i = 0; i < 8; i++) {
      await user.tab();
      const focused = document.activeElement as HTMLElement;
      expect(screen.getByRole('dialog')).toContainElement(focused);
      seen.add(focused.getAttribute('aria-label') ?? focused.textContent ?? '');
    }
    expect([...seen].sort()).toEqual(['Fechar', 'Prazo', 'Salvar', 'Título']);
    await user.tab({ shift: true });
    expect(screen.getByRole('dialog')).toContainElement(document.activeElement as HTMLElement);

    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(opener).toHaveFocus();
  });

  it('asks before Escape throws unsaved edits away', async () => {
    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    const user = userEvent.setup();
    render(<Page dirty />);
    await user.click(screen.getByRole('button', { name: 'Abrir' }));
    await user.keyboard('{Escape}');
    expect(confirm).toHaveBeenCalledWith(DISCARD_CHANGES);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('lets Escape close only the newest of two dialogs', async () => {
    const closeBack = vi.fn();
    const closeFront = vi.fn();
    const user = userEvent.setup();
    render(
      <>
        <Modal title="Respostas" onClose={closeBack}>
          <button type="button">Corrigir</button>
        </Modal>
        <Modal title="Correção" onClose={closeFront}>
          <input aria-label="Nota" />
        </Modal>
      </>,
    );
    await user.keyboard('{Escape}');
    expect(closeFront).toHaveBeenCalledOnce();
    expect(closeBack).not.toHaveBeenCalled();
  });
});
