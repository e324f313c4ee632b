import { useState } from 'react';
import { useAction, useResource } from '../../core/data/resource';
import { newOrderSeed } from './questions';

/**
 * The state the tasks and tests screens share: the list and its search and filter, the
 * success line, the item open for answering or for review, the answer being graded,
 * and the editor's form. Each screen adds its own requests and texts.
 */
export function useTrainingScreen<Item, Answer, Filter extends string, Form>(
  load: () => Promise<Item[]>,
  loadFailed: string,
  firstFilter: Filter,
) {
  const list = useResource(load, [], loadFailed);
  // What a member does from the page (open, delete, release) fails on the page; what is
  // done inside a dialog (save, submit, grade, schedule) fails inside that dialog.
  const action = useAction();
  const dialog = useAction();
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>(firstFilter);
  const [success, setSuccess] = useState('');

  const [openItem, setOpenItem] = useState<Item | null>(null);
  const [fields, setFields] = useState<Record<string, string>>({});
  const [seed, setSeed] = useState(0);
  const [reviewing, setReviewing] = useState<Answer[] | null>(null);
  const [grading, setGrading] = useState<Answer | null>(null);
  const [grades, setGrades] = useState<Record<string, string>>({});

  const [form, setForm] = useState<Form | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);

  const changeWith =
    (by: typeof action) =>
    (work: () => Promise<unknown>, done: string, fallback: string, quiet = false) =>
      by.run(
        async () => {
          await work();
          setSuccess(done);
          void list.reload();
        },
        fallback,
        quiet,
      );
  const clearDialogError = () => dialog.setError('');

  return {
    list,
    action,
    dialog,
    /** Runs a change made from the page; on success shows `done` and loads the list again. */
    change: changeWith(action),
    /** The same for a change made in a dialog, whose failure the dialog shows. */
    dialogChange: changeWith(dialog),
    items: list.data,
    loading: list.busy && list.data.length === 0,
    busy: list.busy || action.busy || dialog.busy,
    error: action.error || list.error,
    refresh: () => {
      action.setError('');
      void list.reload();
    },
    search,
    setSearch,
    filter,
    setFilter,
    success,
    setSuccess,
    dismissSuccess: () => setSuccess(''),

    openItem,
    /** Opens an item for answering, with the fields it starts with and a fresh shuffle. */
    showAnswer: (item: Item, startFields: Record<string, string>) => {
      clearDialogError();
      setFields(startFields);
      setSeed(newOrderSeed());
      setReviewing(null);
      setOpenItem(item);
    },
    showReview: (item: Item, answers: Answer[]) => {
      clearDialogError();
      setOpenItem(item);
      setReviewing(answers);
    },
    close: () => {
      clearDialogError();
      setOpenItem(null);
      setReviewing(null);
      setGrading(null);
    },
    fields,
    setField: (key: string, value: string) => setFields((f) => ({ ...f, [key]: value })),
    seed,
    reviewing,
    grading,
    startGrading: (answer: Answer) => {
      clearDialogError();
      setGrades({});
      setGrading(answer);
    },
    stopGrading: () => {
      clearDialogError();
      setGrading(null);
    },
    grades,
    setGrade: (key: string, value: string) => setGrades((g) => ({ ...g, [key]: value })),

    form,
    setForm,
    editingId,
    editing: editingId !== null,
    /** Opens the editor on a new item (`id` null) or on the stored item with that id. */
    startEditor: (id: string | null, start: Form) => {
      clearDialogError();
      setEditingId(id);
      setForm(start);
    },
    closeEditor: () => {
      clearDialogError();
      setForm(null);
      setEditingId(null);
    },
  };
}
