import { useMemo, useState } from 'react';
import type { Member } from '../../core/api/member';
import { useAction, useResource } from '../../core/data/resource';
import * as api from './api';
import {
  deletePrompt,
  emptyFeeForm,
  emptyMovementForm,
  feeBody,
  isUnitTreasurer,
  matriculaProblem,
  movementBody,
  movementFormOf,
  totals,
  visibleMovements,
  type FeeForm,
  type Movement,
  type MovementForm,
  type Tab,
  type TypeFilter,
} from './rules';

const NO_BOOKS: api.Books = { movements: [], fees: [] };

/** The treasury screen's data, dialogs and changes; the component only lays them out. */
export function useTreasury(member: Member | null) {
  const books = useResource(api.loadBooks, NO_BOOKS, 'Falha ao carregar a tesouraria.');
  const action = useAction();
  const [tab, setTab] = useState<Tab>('movimentos');
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<TypeFilter>('todos');
  const [success, setSuccess] = useState('');
  const [movementOpen, setMovementOpen] = useState(false);
  const [editing, setEditing] = useState<Movement | null>(null);
  const [movementForm, setMovementForm] = useState<MovementForm>(() => emptyMovementForm(member));
  const [feeOpen, setFeeOpen] = useState(false);
  const [feeForm, setFeeForm] = useState<FeeForm>(emptyFeeForm);

  const { movements, fees } = books.data;
  const visible = useMemo(() => visibleMovements(movements, search, filter), [movements, search, filter]);
  const sums = useMemo(() => totals(movements), [movements]);

  const openMovement = (record: Movement | null) => {
    action.setError('');
    setEditing(record);
    setMovementForm(record ? movementFormOf(record) : emptyMovementForm(member));
    setMovementOpen(true);
  };

  // Closing in any way forgets the record and what was typed.
  const closeMovement = () => {
    setMovementOpen(false);
    setEditing(null);
    setMovementForm(emptyMovementForm(member));
  };

  const saveMovement = async () => {
    const body = movementBody(movementForm);
    const done = await action.run(
      () => (editing ? api.updateMovement(editing.id, body) : api.createMovement(body)),
      'Falha ao salvar movimentação.',
    );
    if (!done) return;
    const wasEditing = editing !== null;
    closeMovement();
    setSuccess(wasEditing ? 'Movimentação atualizada.' : 'Movimentação registrada.');
    await books.reload();
  };

  const deleteMovement = async (record: Movement) => {
    if (!window.confirm(deletePrompt(record))) return;
    if (!(await action.run(() => api.deleteMovement(record.id), 'Falha ao excluir movimentação.'))) return;
    setSuccess('Movimentação removida.');
    await books.reload();
  };

  const openFee = () => {
    action.setError('');
    setFeeOpen(true);
  };

  const registerFee = async () => {
    const problem = matriculaProblem(feeForm.matricula);
    if (problem) {
      action.setError(problem);
      return;
    }
    if (!(await action.run(() => api.registerFee(feeBody(feeForm)), 'Falha ao registrar mensalidade.'))) return;
    setFeeOpen(false);
    setFeeForm(emptyFeeForm());
    setSuccess('Mensalidade registrada e membro notificado.');
    await books.reload();
  };

  const notifyRenewals = async () => {
    let message = '';
    const done = await action.run(async () => {
      message = await api.notifyRenewals();
    }, 'Falha ao gerar avisos.');
    if (done) setSuccess(message || 'Avisos processados.');
  };

  return {
    unitTreasurer: isUnitTreasurer(member?.funcao),
    movements,
    fees,
    visible,
    sums,
    loading: books.busy,
    saving: action.busy,
    // One error line for the page: the newest failure of a load or of a change.
    error: action.error || books.error,
    actionError: action.error,
    success,
    dismissSuccess: () => setSuccess(''),
    reload: () => {
      action.setError('');
      void books.reload();
    },
    tab,
    setTab,
    search,
    setSearch,
    filter,
    setFilter,
    movement: {
      open: movementOpen,
      editing,
      form: movementForm,
      setForm: setMovementForm,
      start: () => openMovement(null),
      edit: (record: Movement) => openMovement(record),
      close: closeMovement,
      save: () => void saveMovement(),
    },
    deleteMovement: (record: Movement) => void deleteMovement(record),
    fee: {
      open: feeOpen,
      form: feeForm,
      setForm: setFeeForm,
      start: openFee,
      // What was typed stays for the next opening, until a payment is registered.
      close: () => setFeeOpen(false),
      save: () => void registerFee(),
    },
    notifyRenewals: () => void notifyRenewals(),
  };
}
