import { useCallback, useState } from 'react';
import { useListLoader } from '../../core/api/lists';
import { failureMessage } from '../../core/data/resource';
import { saveFile } from '../../core/frame/saveFile';
import * as api from './api';
import { blankForm, bodyOf, fileNameOf, formOf, type Filter, type Letter, type LetterForm } from './rules';

/** The letters list, the preview and the form, and the one busy flag saving and printing share. */
export function useLetters() {
  const list = useListLoader<Letter>('/oficios', ['oficios']);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('todos');
  const [preview, setPreview] = useState<Letter | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [editing, setEditing] = useState<Letter | null>(null);
  const [form, setForm] = useState<LetterForm>(blankForm);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState('');
  // A failed change: shown inside the open dialog and on the page, never as a success.
  const [failure, setFailure] = useState('');

  const openNew = useCallback(() => {
    setEditing(null);
    setForm(blankForm());
    setFailure('');
    setFormOpen(true);
  }, []);

  const openEdit = useCallback((letter: Letter) => {
    setEditing(letter);
    setForm(formOf(letter));
    setFailure('');
    setFormOpen(true);
  }, []);

  const save = useCallback(async () => {
    setBusy(true);
    setFailure('');
    try {
      const body = bodyOf(form);
      const answer = editing ? await api.updateLetter(editing.id, body) : await api.createLetter(body);
      setMessage(editing ? 'Ofício atualizado.' : 'Ofício criado e numerado.');
      setFormOpen(false);
      await list.reload();
      if (answer && typeof answer === 'object' && answer.oficio) setPreview(answer.oficio);
    } catch (failure) {
      setFailure(failureMessage(failure, 'Não foi possível salvar o ofício.'));
    } finally {
      setBusy(false);
    }
  }, [editing, form, list]);

  const remove = useCallback(
    async (letter: Letter) => {
      if (!window.confirm(`Excluir o Ofício nº ${letter.numero ?? letter.id}?`)) return;
      try {
        await api.deleteLetter(letter.id);
        setPreview(null);
        setMessage('Ofício excluído.');
        await list.reload();
      } catch (failure) {
        setFailure(failureMessage(failure, 'Não foi possível excluir.'));
      }
    },
    [list],
  );

  const generatePdf = useCallback(
    async (letter: Letter) => {
      setBusy(true);
      setFailure('');
      try {
        saveFile(await api.downloadPdf(letter.id), fileNameOf(letter));
        setMessage('PDF gerado com sucesso.');
        await list.reload();
      } catch (failure) {
        setFailure(failureMessage(failure, 'Não foi possível gerar o PDF.'));
      } finally {
        setBusy(false);
      }
    },
    [list],
  );

  return {
    list, search, setSearch, filter, setFilter, preview, setPreview, formOpen, setFormOpen, editing, form, setForm,
    busy, message, setMessage, failure, openNew, openEdit, save, remove, generatePdf,
  };
}
